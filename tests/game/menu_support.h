#pragma once
// Shared set-up of the menu tests: a record written to the harness's data folder
// before the menu scene loads, read back from the real file afterwards.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/testing/Harness.h"
#include "game/state/PlayerData.h"

namespace menutest {

// Writes a record (defaults changed by `ajustar`) as the game would have saved it.
inline void Registro(const std::function<void(PlayerData&)>& ajustar) {
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    ajustar(d);
    d.SaveData();
    PlayerData::ResetInstanceForTests();
}

inline nlohmann::json EnDisco(eng::Harness& h) { return nlohmann::json::parse(h.readFile("PlayerData.json")); }

inline bool Visible(eng::Harness& h, const std::string& path) { return h.object(path).activeInHierarchy(); }

}  // namespace menutest
