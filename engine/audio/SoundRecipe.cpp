/*
 * Parses JSON sound recipes and synthesises them into 16-bit mono clips. parseSoundRecipe()
 * rejects bad input with an exception naming the place, so the rendering code can rely on the
 * ranges checked in parseLayer(). renderSound() adds every layer into one float buffer, shaped by
 * its envelope and frequency sweep, and only then limits and quantises the sum. outlineSound()
 * takes its length from the same calculation but makes no samples.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/Error.h"
#include "engine/scene/JsonQuote.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

// Below these a sound starts or stops with an audible click.
constexpr float kMinAttack = 0.001f;
constexpr float kMinRelease = 0.003f;
// A typo such as "duration": 200 should fail loudly, not allocate minutes of PCM.
constexpr double kMaxLength = 30.0;
constexpr double kTwoPi = 6.283185307179586;

// Keys outside this set are errors, so a misspelt one is reported instead of silently leaving the
// default in place.
const std::set<std::string> kLayerKeys = {"wave",   "frequency", "sweep",   "start",  "duration", "attack",
                                          "decay",  "sustain",   "release", "volume", "duty"};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw SceneDataError(where + ": " + what);
}

// Only an absent key gives the fallback; a null or a string under the key throws.
float number(const Json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    if (!v.is_number()) fail(where, std::string("'") + key + "' must be a number, got " + quoteJson(v));
    return v.get<float>();
}

void require(bool ok, const std::string& where, const std::string& what) {
    if (!ok) fail(where, what);
}

ToneLayer parseLayer(const Json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "a layer must be an object, got " + quoteJson(j));
    for (auto& [k, _] : j.items())
        if (!kLayerKeys.count(k)) fail(where, "unknown key '" + k + "'");
    ToneLayer l;
    if (j.contains("wave")) {
        static const std::pair<const char*, Wave> waves[] = {{"sine", Wave::Sine},
                                                             {"square", Wave::Square},
                                                             {"triangle", Wave::Triangle},
                                                             {"saw", Wave::Saw},
                                                             {"noise", Wave::Noise}};
        const Json& w = j["wave"];
        bool found = false;
        for (auto& [name, wave] : waves)
            if (w.is_string() && w.get<std::string>() == name) l.wave = wave, found = true;
        require(found, where, "'wave' must be sine, square, triangle, saw or noise, got " + quoteJson(w));
    }
    if (j.contains("frequency")) {
        const Json& f = j["frequency"];
        if (f.is_number()) {
            // A single number sets both ends, which makes the sweep constant.
            l.frequencyStart = l.frequencyEnd = f.get<float>();
        } else if (f.is_array() && f.size() == 2 && f[0].is_number() && f[1].is_number()) {
            l.frequencyStart = f[0].get<float>();
            l.frequencyEnd = f[1].get<float>();
        } else {
            fail(where, "'frequency' must be a number or [start, end], got " + quoteJson(f));
        }
    } else if (l.wave == Wave::Noise) {
        // Noise without a frequency gets 0 Hz, which renderLayer() takes as a new random value for
        // every sample.
        l.frequencyStart = l.frequencyEnd = 0;
    }
    if (j.contains("sweep")) {
        const Json& s = j["sweep"];
        // A value that is not a string equals neither word and so ends in the error too.
        if (s == "linear") l.sweep = Sweep::Linear;
        else if (s == "exponential") l.sweep = Sweep::Exponential;
        else fail(where, "'sweep' must be linear or exponential, got " + quoteJson(s));
    }
    l.start = number(j, "start", l.start, where);
    l.duration = number(j, "duration", l.duration, where);
    l.attack = number(j, "attack", l.attack, where);
    l.decay = number(j, "decay", l.decay, where);
    l.sustain = number(j, "sustain", l.sustain, where);
    l.release = number(j, "release", l.release, where);
    l.volume = number(j, "volume", l.volume, where);
    l.duty = number(j, "duty", l.duty, where);

    require(l.duration > 0, where, "'duration' must be above 0");
    require(l.start >= 0, where, "'start' must not be negative");
    // The limit is on the end, not the duration: start 20 with duration 10 passes, with duration
    // 11 it fails.
    require(l.start + l.duration <= kMaxLength, where, "a layer must end within 30 s");
    require(l.attack >= 0 && l.decay >= 0 && l.release >= 0, where, "attack, decay and release must not be negative");
    require(l.sustain >= 0 && l.sustain <= 1, where, "'sustain' is a level between 0 and 1");
    require(l.volume >= 0, where, "'volume' must not be negative");
    require(l.duty > 0 && l.duty < 1, where, "'duty' must be between 0 and 1");
    // Noise may have 0 at both ends, but not at one: [0, 500] is rejected for it as for any
    // pitched wave.
    bool pitched = l.wave != Wave::Noise;
    if (pitched || l.frequencyStart != 0 || l.frequencyEnd != 0)
        require(l.frequencyStart > 0 && l.frequencyEnd > 0, where, "frequencies must be above 0 Hz");
    return l;
}

// The envelope with its release ending at `end` seconds into the layer.
float envelope(const ToneLayer& l, double t, double end) {
    if (t < 0 || t > end) return 0;
    // The minimum also keeps the division by attack below away from zero.
    double attack = std::max<double>(l.attack, kMinAttack);
    // The release cannot outlast the layer: one ending at 0.002 s fades over all of its 0.002 s.
    double release = std::min<double>(std::max<double>(l.release, kMinRelease), end);
    // The level before any release. With attack 0.01, decay 0.1 and sustain 0.5, x = 0.06 is
    // halfway through the decay and gives 0.75.
    auto held = [&](double x) {
        if (x < attack) return x / attack;
        if (l.decay > 0 && x < attack + l.decay) return 1 - (1 - l.sustain) * (x - attack) / l.decay;
        return static_cast<double>(l.sustain);
    };
    double releaseStart = end - release;
    if (t <= releaseStart) return static_cast<float>(held(t));
    // Fade from wherever the attack or decay had reached, so short notes stay smooth.
    double fade = release > 0 ? (end - t) / release : 0;
    // The level is frozen at the release's start and scaled down to 0. With end 0.1 and release
    // 0.02, t = 0.09 gives half the level reached at 0.08.
    return static_cast<float>(held(std::max(releaseStart, 0.0)) * std::clamp(fade, 0.0, 1.0));
}

// `u` runs from 0 to 1 over the layer. From 220 to 880 Hz, u = 0.5 gives 440 when exponential and
// 550 when linear. An end at 0 Hz has no ratio to raise, so it takes the linear path.
double frequencyAt(const ToneLayer& l, double u) {
    if (l.sweep == Sweep::Exponential && l.frequencyStart > 0 && l.frequencyEnd > 0)
        return l.frequencyStart * std::pow(static_cast<double>(l.frequencyEnd) / l.frequencyStart, u);
    return l.frequencyStart + (l.frequencyEnd - l.frequencyStart) * u;
}

// Small and seedable, so a noise layer sounds the same on every run.
struct Noise {
    // Must not start at 0: the shifts and xors would then give 0 forever.
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

void renderLayer(const ToneLayer& l, size_t index, int rate, std::vector<float>& mix) {
    size_t first = static_cast<size_t>(std::lround(l.start * rate));
    if (first >= mix.size()) return;
    // Start and duration are rounded apart from the total, so they can overrun it. A start of 0.6
    // and a duration of 10.6 samples round to 1 and 11, while the mix has round(11.2) = 11, so
    // only 10 are written.
    size_t count = std::min(static_cast<size_t>(std::lround(l.duration * rate)), mix.size() - first);
    // A single sample would make `end` 0 and t / end undefined.
    if (count < 2) return;
    // Time of the last sample, so the envelope reaches exactly 0 there and the sweep its final
    // frequency.
    double end = static_cast<double>(count - 1) / rate;
    // The index gives each layer its own noise sequence, the same on every run; the final | 1u
    // keeps the seed from being 0.
    Noise noise{(0x9e3779b9u ^ static_cast<uint32_t>(index * 0x85ebca6bu)) | 1u};
    float held = noise.next();
    double phase = 0;
    for (size_t j = 0; j < count; ++j) {
        double t = static_cast<double>(j) / rate;
        double f = frequencyAt(l, t / end);
        double p = phase;
        // Phase is accumulated instead of computed from f * t, so a sweep changes pitch without
        // jumps in the wave. At 441 Hz and a rate of 44100 each sample adds 0.01 of a cycle.
        phase += f / rate;
        bool wrapped = phase >= 1;
        phase -= std::floor(phase);
        float v = 0;
        switch (l.wave) {
            case Wave::Sine: v = static_cast<float>(std::sin(kTwoPi * p)); break;
            case Wave::Square: v = p < l.duty ? 1.0f : -1.0f; break;
            // Rises from -1 at p = 0 to 1 at p = 0.5 and back.
            case Wave::Triangle: v = static_cast<float>(1 - 4 * std::abs(p - 0.5)); break;
            case Wave::Saw: v = static_cast<float>(2 * p - 1); break;
            case Wave::Noise:
                v = held;
                // Above 0 Hz a value is held for a whole cycle, about 100 samples at 441 Hz and
                // 44100, so a lower frequency gives coarser noise.
                if (f <= 0 || wrapped) held = noise.next();
                break;
        }
        mix[first + j] += v * l.volume * envelope(l, t, end);
    }
}

}  // namespace

// The latest end, not a sum: layers at 0 to 0.5 s and 0.3 to 0.7 s give 0.7.
double SoundRecipe::length() const {
    double end = 0;
    for (auto& l : layers) end = std::max(end, static_cast<double>(l.start) + l.duration);
    return end;
}

SoundRecipe parseSoundRecipe(const Json& json, const std::string& where) {
    if (!json.is_object()) fail(where, "a sound recipe must be a JSON object");
    SoundRecipe r;
    if (json.contains("layers")) {
        for (auto& [k, _] : json.items())
            if (k != "layers" && k != "volume") fail(where, "unknown key '" + k + "' beside \"layers\"");
        const Json& layers = json["layers"];
        if (!layers.is_array() || layers.empty()) fail(where, "\"layers\" must be a non-empty array");
        for (size_t i = 0; i < layers.size(); ++i)
            r.layers.push_back(parseLayer(layers[i], where + ", layer " + std::to_string(i)));
        // This scales the finished mix, on top of each layer's own volume.
        r.volume = number(json, "volume", 1, where);
    } else {
        // One tone: the layer's keys at the top level, its volume the recipe's.
        r.layers.push_back(parseLayer(json, where));
    }
    require(r.volume >= 0, where, "'volume' must not be negative");
    return r;
}

// Ends at the full duration, while renderLayer() ends its envelope at the last sample, slightly
// earlier.
float envelopeAt(const ToneLayer& layer, double t) { return envelope(layer, t, layer.duration); }

namespace {
// Shared by outline and rendering, so both forms of a clip report the same duration; 0.25 s at
// 44100 Hz is 11025 samples.
size_t lengthOf(const SoundRecipe& recipe, int sampleRate) {
    return static_cast<size_t>(std::lround(recipe.length() * sampleRate));
}
}  // namespace

SoundClip outlineSound(const SoundRecipe& recipe, std::string name, int sampleRate) {
    SoundClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    // A length above 0 with no samples is what makes SoundClip::rendered() false.
    clip.length = lengthOf(recipe, sampleRate);
    return clip;
}

SoundClip renderSound(const SoundRecipe& recipe, std::string name, int sampleRate) {
    SoundClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    std::vector<float> mix(lengthOf(recipe, sampleRate), 0.0f);
    for (size_t i = 0; i < recipe.layers.size(); ++i) renderLayer(recipe.layers[i], i, sampleRate, mix);
    clip.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Limiting waits until all layers are summed: 0.8 and 0.7 at the same sample make 1.5,
        // which is cut to 1 and stored as 32767.
        float v = std::clamp(mix[i] * recipe.volume, -1.0f, 1.0f);
        clip.samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return clip;
}

}  // namespace eng
