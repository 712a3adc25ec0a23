/*
 * Turns recipe names into shared clips and remembers the outcome, good or bad, in one process-wide
 * map. loadSound() answers from the map when it can; otherwise it checks the name, reads and
 * parses the recipe, and stores either a full rendering or an outline. validateSounds() uses the
 * same reader but goes round the map, so it neither fills the cache nor marks a name faulty.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/Component.h"  // AssetLibrary.h needs it complete
#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/JsonText.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Both forms can exist for one recipe: an outline made first stays beside the rendering made when
// samples are asked for.
struct Bank {
    struct Entry {
        std::shared_ptr<const SoundClip> rendered;
        std::shared_ptr<const SoundClip> outline;
        bool faulty = false;  // already logged
    };
    std::map<std::string, Entry, std::less<>> clips;
};

Bank& bank() {
    static Bank b;
    return b;
}

fs::path recipePath(const fs::path& root, std::string_view name) {
    return root / "sounds" / (std::string(name) + ".json");
}

SoundRecipe readRecipe(const fs::path& file, const std::string& where) {
    std::ifstream in(file);
    if (!in) throw IoError(where + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    Json j;
    try {
        j = parseJsonText(ss.str());
    } catch (const std::exception& e) {
        throw SceneDataError(where + ": not valid JSON: " + e.what());
    }
    return parseSoundRecipe(j, where);
}

}  // namespace

std::shared_ptr<const SoundClip> loadSound(const AssetLibrary& assets, std::string_view name, bool samples) {
    return loadSound(assets.root(), name, samples);
}

std::shared_ptr<const SoundClip> loadSound(const fs::path& root, std::string_view name, bool samples) {
    fs::path file = recipePath(root, name);
    // Normalising lets different spellings of a root share an entry: "assets/./sounds/a.json"
    // becomes "assets/sounds/a.json".
    std::string key = file.lexically_normal().string();
    // This creates the entry even for a name that will fail, which gives the faulty mark a place
    // to live.
    Bank::Entry& e = bank().clips[key];
    if (e.faulty) return nullptr;
    // A rendering also serves callers that need no samples.
    if (e.rendered) return e.rendered;
    if (e.outline && !samples) return e.outline;

    std::string where = "sounds/" + std::string(name) + ".json";
    // A name with a path in it would reach outside the sounds folder.
    bool plain = !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "..";
    if (!plain || !fs::exists(file)) {
        log::warningf("sound '{}' not found ({}); it plays nothing", name, where);
        // The mark holds until clearSoundCache(), so a recipe file added later is not noticed
        // before then.
        e.faulty = true;
        return nullptr;
    }
    try {
        SoundRecipe recipe = readRecipe(file, where);
        if (samples) e.rendered = std::make_shared<const SoundClip>(renderSound(recipe, std::string(name)));
        else e.outline = std::make_shared<const SoundClip>(outlineSound(recipe, std::string(name)));
    } catch (const std::exception& ex) {
        log::errorf("sound '{}' cannot be made: {}", name, ex.what());
        // A fault met while outlining also blocks a later request for samples.
        e.faulty = true;
        return nullptr;
    }
    return samples ? e.rendered : e.outline;
}

std::vector<std::string> soundNames(const fs::path& root) {
    std::vector<std::string> out;
    fs::path dir = root / "sounds";
    std::error_code ec;
    // With the error code, an absent folder gives an empty list instead of an exception.
    if (fs::is_directory(dir, ec))
        for (auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> validateSounds(const fs::path& root) {
    std::vector<std::string> errors;
    for (auto& name : soundNames(root)) {
        try {
            readRecipe(recipePath(root, name), "sounds/" + name + ".json");
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }
    return errors;
}

// Clips still held elsewhere live on through their shared pointers.
void clearSoundCache() { bank().clips.clear(); }

}  // namespace eng
