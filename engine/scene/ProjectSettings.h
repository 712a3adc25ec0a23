#pragma once
// The game's settings in assets/project.json beside the build list and layers:
//
//   "adverts": {"gameId": "...", "placements": ["RewardRebotes", "Rewarded_iOS"], "testMode": false},
//   "links": {"site": "https://...", "store": "https://...", "packageId": "..."}
//
// Both blocks and each key are optional (empty strings, no placements, test
// mode off).
#include <string>
#include <vector>

#include "engine/scene/FieldCodec.h"

namespace eng {

class AssetLibrary;

struct AdvertSettings {
    std::string gameId;
    std::vector<std::string> placements;
    bool testMode = false;
};

struct LinkSettings {
    std::string site;       // the maker's site, without a trailing slash
    std::string store;      // the store's base address
    std::string packageId;  // the game's identifier in the store
};

struct ProjectSettings {
    AdvertSettings adverts;
    LinkSettings links;
};

// Throws eng::Error naming the key when a value has the wrong type.
ProjectSettings readProjectSettings(const Json& project);
// Faults that validate_assets reports: wrong types, and link addresses that
// the page opener would refuse.
std::vector<std::string> checkProjectSettings(const Json& project);

// The settings of the library the program runs on (AssetLibrary::shared()).
ProjectSettings projectSettings();
ProjectSettings projectSettings(const AssetLibrary& assets);

}  // namespace eng
