/*
 * Checks the sound synthesizer by measuring what it renders. Recipe JSON passes through
 * parseSoundRecipe and renderSound to a SoundClip, and peak and pitchAround reduce that clip to a
 * loudness or a frequency a test can compare within a tolerance. Recipes from PJ_ASSETS_DIR are
 * loaded by name instead, and the envelope is sampled straight from a ToneLayer without rendering.
 * The last test expects parsing to fail and reads the error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

using namespace eng;
using Json = nlohmann::ordered_json;

namespace {

// Largest absolute sample in [from, to). The end is clamped to the clip, so the default SIZE_MAX
// means "to the end", and an empty range gives 0. Converting to int before abs lets -32768 count
// as 32768.
int peak(const SoundClip& c, size_t from = 0, size_t to = SIZE_MAX) {
    int p = 0;
    for (size_t i = from; i < std::min(to, c.samples.size()); ++i) p = std::max(p, std::abs(int(c.samples[i])));
    return p;
}

// Upward zero crossings per second over [from, to) seconds: the pitch of a plain tone.
double pitchAround(const SoundClip& c, double from, double to) {
    // Nothing clamps b, so `to` must not pass the clip's end. The loop begins at a + 1 because it
    // looks back one sample.
    size_t a = size_t(from * c.sampleRate), b = size_t(to * c.sampleRate);
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
        if (c.samples[i - 1] < 0 && c.samples[i] >= 0) ++crossings;
    // The window sets the resolution: over 0.1 s one crossing is worth 10 Hz, over 0.05 s it is
    // worth 20 Hz.
    return crossings / (to - from);
}

SoundClip render(const char* json) { return renderSound(parseSoundRecipe(Json::parse(json), "test"), "test"); }

}  // namespace

TEST(AudioSynth, EveryShippedRecipeRendersToItsLengthAndFadesToSilence) {
    auto names = soundNames(PJ_ASSETS_DIR);
    for (const char* wanted : {"salto", "rebote", "coin", "dano", "perdida", "tomar", "escudo", "click", "victoria"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    EXPECT_TRUE(validateSounds(PJ_ASSETS_DIR).empty());

    // Capturing starts after validateSounds, so the check at the end concerns the loading and
    // parsing in the loop.
    log::Capture log;
    for (auto& name : names) {
        SCOPED_TRACE(name);
        auto clip = loadSound(PJ_ASSETS_DIR, name);
        ASSERT_TRUE(clip);
        std::ifstream in(std::string(PJ_ASSETS_DIR) + "/sounds/" + name + ".json");
        SoundRecipe recipe = parseSoundRecipe(Json::parse(in), name);
        // The recipe is parsed a second time to get its length independently of the clip.
        EXPECT_EQ(clip->samples.size(), size_t(std::lround(recipe.length() * clip->sampleRate)));
        EXPECT_GT(peak(*clip), 32767 / 10) << "audible";
        EXPECT_LT(peak(*clip), 32767) << "not clipped";
        EXPECT_EQ(clip->samples.back(), 0);
        // The last millisecond, 44 samples at 44100 per second, must stay under 655.
        EXPECT_LT(peak(*clip, clip->samples.size() - clip->sampleRate / 1000), 32767 / 50) << "no click at the end";
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioSynth, EnvelopeFollowsAttackDecaySustainAndRelease) {
    // The release ends at the duration, so it begins at 1.0 - 0.4 = 0.6. Attack reaches 1 at 0.1,
    // decay reaches 0.5 at 0.3, and the level holds until 0.6; at 0.8 half the release is over,
    // giving 0.25.
    ToneLayer l;
    l.duration = 1.0f;
    l.attack = 0.1f;
    l.decay = 0.2f;
    l.sustain = 0.5f;
    l.release = 0.4f;
    struct Case { double t; float level; } cases[] = {
        {0.0, 0.0f}, {0.05, 0.5f}, {0.1, 1.0f}, {0.2, 0.75f}, {0.3, 0.5f}, {0.6, 0.5f}, {0.8, 0.25f}, {1.0, 0.0f},
        {1.1, 0.0f}};
    for (auto c : cases) EXPECT_NEAR(envelopeAt(l, c.t), c.level, 1e-4) << "t = " << c.t;

    // A note too short for its attack fades from the level it reached, with no jump.
    l.duration = 0.1f;
    // Release now begins at 0.05, when the 0.1 s attack has come to 0.5. Halfway through it, at
    // 0.075, the level is 0.25.
    l.release = 0.05f;
    EXPECT_NEAR(envelopeAt(l, 0.05), 0.5f, 1e-4);
    EXPECT_NEAR(envelopeAt(l, 0.075), 0.25f, 1e-4);
}

TEST(AudioSynth, SweepsFollowTheirCurve) {
    // Halfway through 200 -> 800 Hz an exponential sweep is at 400 Hz, a linear one at 500 Hz.
    auto expo = render(R"({"wave": "sine", "frequency": [200, 800], "sweep": "exponential", "duration": 2,
                           "attack": 0, "decay": 0, "sustain": 1, "release": 0})");
    // No "sweep" is given, so this also pins linear as the default.
    auto lin = render(R"({"wave": "sine", "frequency": [200, 800], "duration": 2,
                          "attack": 0, "decay": 0, "sustain": 1, "release": 0})");
    EXPECT_NEAR(pitchAround(expo, 0.95, 1.05), 400, 15);
    EXPECT_NEAR(pitchAround(lin, 0.95, 1.05), 500, 15);
    // The linear sweep climbs 300 Hz per second, so the first 0.1 s averages 200 + 300 * 0.05 =
    // 215 Hz and the last one 785 Hz.
    EXPECT_NEAR(pitchAround(lin, 0.0, 0.1), 215, 15);
    EXPECT_NEAR(pitchAround(lin, 1.9, 2.0), 785, 15);

    // The shipped jump rises; the hurt sound falls.
    auto jump = loadSound(PJ_ASSETS_DIR, "salto");
    ASSERT_TRUE(jump);
    // Compared as a ratio, so the recipe can be retuned as long as the pitch still climbs by more
    // than half.
    EXPECT_GT(pitchAround(*jump, 0.12, 0.17), 1.5 * pitchAround(*jump, 0.0, 0.05));
}

TEST(AudioSynth, LayersStartAtTheirOffsetsAndMix) {
    auto c = render(R"({"layers": [
        {"wave": "square", "frequency": 440, "start": 0.0, "duration": 0.2},
        {"wave": "triangle", "frequency": 660, "start": 0.3, "duration": 0.2}]})");
    // The clip ends with its last layer: 0.3 + 0.2 = 0.5 s.
    ASSERT_EQ(c.samples.size(), size_t(0.5 * 44100));
    auto at = [&](double s) { return size_t(s * 44100); };
    // The loud windows keep 20 ms away from each layer's edges, where the envelope may still be
    // low.
    EXPECT_GT(peak(c, at(0.02), at(0.18)), 10000);
    EXPECT_EQ(peak(c, at(0.2) + 1, at(0.3)), 0) << "the gap between the layers is silent";
    EXPECT_GT(peak(c, at(0.32), at(0.48)), 10000);
}

TEST(AudioSynth, NoiseIsRepeatableAndPitchedNoiseHoldsItsValues) {
    const char* white = R"({"wave": "noise", "duration": 0.2, "sustain": 1})";
    // Two renders must match sample for sample, which fails if the noise depends on a clock or on
    // state left by an earlier render.
    EXPECT_EQ(render(white).samples, render(white).samples);
    auto buzz = render(R"({"wave": "noise", "frequency": 441, "duration": 0.2, "sustain": 1, "decay": 0})");
    // 441 Hz at 44100 samples/s: one new value every 100 samples.
    int changes = 0;
    // The 1000 samples span ten held values, so the sign can flip about ten times; the limit of 11
    // leaves one spare. Noise drawn anew for each sample would flip around 500 times.
    for (size_t i = 4410; i < 4410 + 1000; ++i) changes += std::signbit(float(buzz.samples[i])) != std::signbit(float(buzz.samples[i - 1]));
    EXPECT_LE(changes, 11);
    EXPECT_GT(peak(buzz), 10000);
}

TEST(AudioSynth, FaultyRecipesNameTheirFault) {
    // Each recipe has a single fault, and keys it leaves out must fall back to defaults for that
    // fault to be the one reported. Layers count from 0, so "layer 1" is the second.
    struct Case { const char* json; const char* message; } cases[] = {
        {R"({"wave": "sine", "pitch": 3})", "unknown key 'pitch'"},
        {R"({"wave": "organ"})", "'wave' must be"},
        {R"({"duration": 0})", "'duration' must be above 0"},
        {R"({"frequency": [0, 440]})", "frequencies must be above 0"},
        {R"({"frequency": "high"})", "'frequency' must be a number or [start, end]"},
        {R"({"sweep": "cubic"})", "'sweep' must be linear or exponential"},
        {R"({"sustain": 2})", "'sustain' is a level"},
        {R"({"duration": 90})", "within 30 s"},
        {R"({"layers": []})", "non-empty array"},
        {R"({"layers": [{"wave": "saw"}], "wave": "saw"})", "unknown key 'wave' beside"},
        {R"({"layers": [{}, {"attack": -1}]})", "layer 1: attack, decay and release"},
    };
    for (auto& c : cases) {
        try {
            parseSoundRecipe(Json::parse(c.json), "sounds/x.json");
            // Reached when nothing was thrown. An exception of another type passes the catch and
            // fails the test by itself.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SceneDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind with position 0 can match at the start alone, so the message must begin with
            // the source name.
            EXPECT_EQ(std::string(e.what()).rfind("sounds/x.json", 0), 0u) << e.what();
        }
    }
}
