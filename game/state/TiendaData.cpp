/*
 * Moves the purchase flags between one process-wide record and a JSON file. Save and Load walk the
 * same table of keys and member pointers, so the names written and the names looked up cannot
 * drift apart.
 */
#include "game/state/TiendaData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"

namespace {

using nlohmann::ordered_json;

struct Flag {
    const char* key;
    bool TiendaData::*member;
};

// A flag left out of this table is neither saved nor loaded. Renaming a key makes Load skip values
// stored under the old name.
const Flag kFlags[] = {
    {"PlayerPlayaCompradoData", &TiendaData::PlayerPlayaCompradoData},
    {"PlayerPolloCompradoData", &TiendaData::PlayerPolloCompradoData},
    {"PlayerMarceanoCompradoData", &TiendaData::PlayerMarceanoCompradoData},
    {"PlayerPokeCompradoData", &TiendaData::PlayerPokeCompradoData},
    {"PlayerConejoCompradoData", &TiendaData::PlayerConejoCompradoData},
    {"PlayerNinjaCompradoData", &TiendaData::PlayerNinjaCompradoData},
    {"PlayerItachiCompradoData", &TiendaData::PlayerItachiCompradoData},
    {"ByakugamCompradoData", &TiendaData::ByakugamCompradoData},
};

}  // namespace

TiendaData& TiendaData::Instance() {
    static TiendaData shared;
    return shared;
}

// Assigns in place, so references already taken from Instance stay valid.
void TiendaData::ResetInstanceForTests() { Instance() = TiendaData{}; }

std::filesystem::path TiendaData::FilePath() { return eng::platform().dataFolder / "TiendaData.json"; }

void TiendaData::Save() {
    const TiendaData& shared = Instance();
    ordered_json doc = ordered_json::object();
    for (const Flag& f : kFlags) doc[f.key] = shared.*f.member;
    eng::platform().fs->writeAtomic(FilePath(), doc.dump(4) + "\n");
}

void TiendaData::Load() {
    TiendaData& shared = Instance();
    // Cleared first, so a throw below leaves it false.
    shared.isLoaded_ = false;
    const std::filesystem::path path = FilePath();
    eng::IFileSystem& fs = *eng::platform().fs;
    if (fs.exists(path)) {
        // With exceptions off, malformed text yields a discarded value and meets the same error as
        // a non-object.
        const ordered_json doc = ordered_json::parse(fs.readText(path), nullptr, false);
        if (doc.is_discarded() || !doc.is_object())
            throw eng::IoError(fmt::format("cannot read {}: not a JSON object", path.string()));
        // Filled as a copy, so a bad value halfway through leaves the shared flags untouched.
        TiendaData read = shared;
        for (const Flag& f : kFlags) {
            auto it = doc.find(f.key);
            // An absent key keeps the flag's current value, even true.
            if (it == doc.end()) continue;
            if (!it->is_boolean())
                throw eng::IoError(fmt::format("cannot read {}: \"{}\" is not true or false", path.string(), f.key));
            read.*f.member = it->get<bool>();
        }
        shared = read;
    }
    shared.isLoaded_ = true;
}
