#pragma once
// The record of a player past the tutorial, saved in the current platform's data
// folder, as a returning player's game starts from it.
#include "engine/core/Log.h"
#include "game/state/PlayerData.h"

namespace bench {

inline void saveReturningPlayer() {
    eng::log::setStderrEnabled(false);
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    d.Load();
    d.PuntoPlayerTutorialData = 3;
    d.SaveData();
}

}  // namespace bench
