#pragma once
// Rendered clips, one per recipe file, kept for the life of the program: a
// recipe is synthesized once, when it is first asked for (normally while its
// scene loads), never while it plays.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace eng {

class AssetLibrary;

// The clip for assets/sounds/<name>.json. Null when the recipe is missing (a
// warning, logged once per name) or faulty (an error, logged once). Without
// `samples` the clip may come unrendered (SoundClip::rendered), for a backend
// that never plays samples: it is synthesised only once someone needs them.
std::shared_ptr<const SoundClip> loadSound(const AssetLibrary& assets, std::string_view name, bool samples = true);
std::shared_ptr<const SoundClip> loadSound(const std::filesystem::path& assetsRoot, std::string_view name,
                                           bool samples = true);

// Parses every recipe under <assetsRoot>/sounds; one line per fault.
std::vector<std::string> validateSounds(const std::filesystem::path& assetsRoot);

// Names of the recipes under <assetsRoot>/sounds, sorted.
std::vector<std::string> soundNames(const std::filesystem::path& assetsRoot);

// Forgets every rendered clip and every logged fault; for tests that rewrite recipes.
void clearSoundCache();

}  // namespace eng
