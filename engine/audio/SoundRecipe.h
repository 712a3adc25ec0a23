#pragma once
// Sounds are made, not shipped: assets/sounds/<name>.json describes one or more
// tones and the synthesizer renders them to PCM when the clip is first used.
//
//   {"volume": 0.8,
//    "layers": [{"wave": "square", "frequency": [300, 900], "sweep": "exponential",
//                "start": 0, "duration": 0.25,
//                "attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1, "volume": 1}]}
//
// A recipe with a single tone may put the layer's keys at the top level instead
// of "layers". "frequency" is a number or [start, end] in Hz; "sweep" is
// "linear" (default) or "exponential". Waves: sine, square, triangle, saw,
// noise (noise with a frequency holds each random value for one period, which
// gives a pitched buzz; without one it is white). "duty" sets a square's pulse
// width. The release ends exactly at the layer's end, so every layer fades to
// silence instead of clicking.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace eng {

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Sweep { Linear, Exponential };

struct ToneLayer {
    Wave wave = Wave::Sine;
    float frequencyStart = 440;
    float frequencyEnd = 440;
    Sweep sweep = Sweep::Linear;
    float start = 0;  // seconds from the clip's start
    float duration = 0.2f;
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // level, 0..1
    float release = 0.05f;
    float volume = 1;
    float duty = 0.5f;
};

struct SoundRecipe {
    float volume = 1;
    std::vector<ToneLayer> layers;

    // Seconds from the clip's start to the end of its last layer.
    double length() const;
};

// Reads a recipe; throws SceneDataError naming `where` and the faulty key.
SoundRecipe parseSoundRecipe(const nlohmann::ordered_json& json, const std::string& where);

// The envelope level of `layer` at `t` seconds into the layer (0 outside it).
float envelopeAt(const ToneLayer& layer, double t);

// Renders the recipe to mono 16-bit PCM. Deterministic: the same recipe gives
// the same samples, noise included.
SoundClip renderSound(const SoundRecipe& recipe, std::string name, int sampleRate = 44100);
// The clip renderSound would make, without its samples: its name, rate and length.
SoundClip outlineSound(const SoundRecipe& recipe, std::string name, int sampleRate = 44100);

}  // namespace eng
