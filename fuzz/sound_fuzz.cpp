// Sound recipes: any JSON either renders to a clip of bounded length or is a scene data error.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        eng::SoundRecipe recipe = eng::parseSoundRecipe(json, "fuzz.json");
        (void)eng::renderSound(recipe, "fuzz", 8000);
    } catch (const eng::SceneDataError&) {
    }
    return 0;
}
