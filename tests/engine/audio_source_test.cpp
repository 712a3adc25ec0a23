/*
 * Checks what sound sources ask of the audio backend and how the backends answer. The `Sound`
 * fixture installs a recording backend, and its tests compare the plays, stops and voices it has
 * noted with what the sources were told to do. Time there is game time, so a sound ends only as
 * frames run. Other tests play through the SDL mixer, drive a recorder by hand without a world, or
 * use a recorder that asks for samples. The backend is shared by the whole program, so tests that
 * install one also replace it when they finish.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

struct Sound : ::testing::Test {
    // Points at the backend without owning it, so it is good only until another backend is set.
    RecordingAudioBackend* rec = nullptr;
    World w;

    void SetUp() override {
        auto r = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which leaves `r` empty.
        rec = r.get();
        setAudioBackend(std::move(r));
    }
    void TearDown() override { useNullAudio(); }

    // Fields set before the source wakes, as scene data would set them.
    AudioSource& source(const std::string& clip, bool playOnAwake = false, bool loop = false) {
        w.beginBuild();
        Object& o = w.createObject("Fuente");
        auto& s = o.addComponent<AudioSource>();
        s.clip = clip;
        s.playOnAwake = playOnAwake;
        s.loop = loop;
        w.endBuild({&o});
        return s;
    }
    void run(double seconds) {
        // Rounds to whole frames of 1/60 s, so 0.1 s runs 6 of them.
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) w.frame(1 / 60.0);
    }
};

size_t linesWith(const log::Capture& log, std::string_view text) {
    size_t n = 0;
    // Counts lines that hold the text, not how often it occurs in them.
    for (auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
    return n;
}

// Sets an environment variable for one scope.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(const char* n, const char* value) : name(n) {
        // Copied into a string, because the memory behind getenv's pointer may change with the
        // setenv below. `old` stays empty when the variable was not set, which is not the same as
        // set to nothing.
        if (const char* v = std::getenv(n)) old = v;
        setenv(n, value, 1);
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed, not left behind with an empty value.
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

}  // namespace

TEST_F(Sound, PlayAndStopAreRecordedWithClipVolumeAndLoop) {
    auto& s = source("coin");
    s.volume = 0.4f;
    EXPECT_TRUE(rec->plays().empty()) << "nothing plays unasked";
    s.play();
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_EQ(rec->plays()[0].clip, "coin");
    EXPECT_FLOAT_EQ(rec->plays()[0].volume, 0.4f);
    EXPECT_FALSE(rec->plays()[0].loop);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(rec->stops(), std::vector<VoiceId>{rec->plays()[0].voice});

    // Playing again restarts: the running voice is cut and a new one starts at the current time.
    s.play();
    run(0.1);
    s.play();
    // The first play, then the two of the restart; index 1 is therefore the voice that was cut.
    ASSERT_EQ(rec->plays().size(), 3u);
    EXPECT_EQ(rec->stops().back(), rec->plays()[1].voice);
    EXPECT_EQ(rec->plays()[2].startedMicros, w.time().gameMicros);
    // Listed once: the cut voice no longer counts as playing.
    EXPECT_EQ(rec->playing(), std::vector<std::string>{"coin"});
}

TEST_F(Sound, AOneShotEndsAfterItsDurationInGameTimeALoopDoesNot) {
    // Loaded here only to learn how long the sound lasts.
    auto clip = loadSound(w.assets(), "rebote");
    ASSERT_TRUE(clip);
    auto& once = source("rebote");
    auto& hum = source("escudo", false, true);
    once.play();
    hum.play();
    while (w.time().gameMicros + 16667 < clip->durationMicros()) w.frame(1 / 60.0);
    // The loop stops while less than a frame of the clip is left, 16667 being 1/60 s in
    // microseconds rounded up. The sound must still be playing here and be over one frame later.
    EXPECT_TRUE(once.isPlaying());
    w.frame(1 / 60.0);
    EXPECT_FALSE(once.isPlaying());

    // Time scale 0 holds game time, so a paused game does not end its sounds.
    once.play();
    w.setTimeScale(0);
    // Sixty frames go by without game time moving.
    run(1.0);
    EXPECT_TRUE(once.isPlaying());
    w.setTimeScale(1);

    run(10.0);
    EXPECT_TRUE(hum.isPlaying());
    // The loop was the second play recorded, after the one-shot.
    EXPECT_TRUE(rec->plays()[1].loop);
    hum.stop();
    EXPECT_FALSE(hum.isPlaying());
}

TEST_F(Sound, PlayOnAwakeAndTheObjectsActiveStateDriveTheSound) {
    // Wakes without playOnAwake, as the contrast to the shield: being active is not enough to make
    // a sound.
    auto& quiet = source("click");
    auto& shield = source("escudo", true, true);
    EXPECT_EQ(rec->playCount("click"), 0u);
    ASSERT_EQ(rec->playCount("escudo"), 1u);
    EXPECT_TRUE(shield.isPlaying());

    shield.object().setActive(false);
    // Checked with no frame in between, so deactivating has to silence the voice at once.
    EXPECT_FALSE(shield.isPlaying()) << "a deactivated object falls silent";
    shield.play();
    EXPECT_EQ(rec->playCount("escudo"), 1u) << "an inactive source does not play";
    shield.object().setActive(true);
    EXPECT_EQ(rec->playCount("escudo"), 2u) << "plays again when re-enabled";

    w.destroy(shield.object());
    // Unlike deactivating, destroying is given a frame to take effect before the check.
    w.frame(1 / 60.0);
    EXPECT_TRUE(rec->playing().empty());
    (void)quiet;
}

TEST_F(Sound, DetachedSoundsAreHeardWholeAfterTheirObjectIsRemoved) {
    auto clip = loadSound(w.assets(), "rebote");
    ASSERT_TRUE(clip);
    auto& blast = source("rebote");
    blast.volume = 0.6f;
    blast.loop = true;  // a detached voice never loops
    blast.playDetached();
    w.destroy(blast.object());  // removed in the same frame
    w.frame(1 / 60.0);
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_FLOAT_EQ(rec->plays()[0].volume, 0.6f);
    EXPECT_FALSE(rec->plays()[0].loop);
    EXPECT_TRUE(rec->stops().empty()) << "the removal does not cut it";
    EXPECT_EQ(rec->playing(), std::vector<std::string>{"rebote"});
    // The clip's length turned from microseconds into seconds, with 0.05 s, or three frames, to
    // spare.
    run(clip->durationMicros() / 1e6 + 0.05);
    rec->syncGameTime(w.time().gameMicros);  // no source is left to bring the recorder's clock along
    EXPECT_TRUE(rec->playing().empty()) << "and it ends on its own";

    // Without any object; unknown names and inactive sources play nothing.
    playClipAtPoint(w, "coin", {3, 4, 0}, 0.25f);
    ASSERT_EQ(rec->plays().size(), 2u);
    EXPECT_EQ(rec->plays()[1].clip, "coin");
    EXPECT_FLOAT_EQ(rec->plays()[1].volume, 0.25f);
    playClipAtPoint(w, "no-such-sound", {0, 0, 0});
    auto& hidden = source("coin");
    hidden.object().setActive(false);
    hidden.playDetached();
    EXPECT_EQ(rec->plays().size(), 2u);
}

TEST_F(Sound, VolumeMuteAndMasterVolumeReachThePlayingVoice) {
    auto& s = source("escudo", false, true);
    s.volume = 0.8f;
    s.play();
    VoiceId v = rec->lastPlay()->voice;
    s.volume = 0.5f;
    // A changed field reaches a voice that is already playing when a frame runs, so each change
    // here is followed by one.
    w.frame(1 / 60.0);
    EXPECT_FLOAT_EQ(rec->find(v)->volume, 0.5f);
    s.mute = true;
    w.frame(1 / 60.0);
    EXPECT_FLOAT_EQ(rec->find(v)->volume, 0.0f);
    EXPECT_TRUE(s.isPlaying()) << "a muted source plays on silently";

    audio().setMasterVolume(0.5f);
    // The master volume multiplies the source's own: 0.8 times 0.5.
    EXPECT_FLOAT_EQ(audio().effectiveVolume(0.8f), 0.4f);
    audio().setMuted(true);
    EXPECT_FLOAT_EQ(audio().effectiveVolume(0.8f), 0.0f);
    // Set while muted, so the capped value shows only once the mute is lifted: 0.8 times 1, not
    // 0.8 times 3.
    audio().setMasterVolume(3);
    audio().setMuted(false);
    EXPECT_FLOAT_EQ(audio().effectiveVolume(0.8f), 0.8f) << "master volume is capped at 1";
}

TEST_F(Sound, AMissingClipWarnsOnceAndPlaysNothing) {
    // Forgets earlier lookups, so that the single warning expected below is still to come.
    clearSoundCache();
    log::Capture log;
    auto& a = source("no_existe");
    auto& b = source("no_existe");
    a.play();
    b.play();
    a.play();
    EXPECT_TRUE(rec->plays().empty());
    EXPECT_FALSE(a.isPlaying());
    // Three plays from two sources share one warning, because it is given per sound name and not
    // per source.
    EXPECT_EQ(linesWith(log, "sound 'no_existe' not found"), 1u);
    EXPECT_TRUE(log.contains("sounds/no_existe.json", log::Level::Warning));

    // A name that would leave the sounds folder is missing too.
    auto& c = source("../project");
    c.play();
    EXPECT_TRUE(rec->plays().empty());
}

TEST_F(Sound, SceneDataSetsTheSourceAndItsRecipeComesFromTheScenesAssets) {
    FixtureAssets fx(std::map<std::string, std::string>{{"sounds/zumbido.json", R"({"wave": "saw", "frequency": 90, "duration": 0.5})"},
                      {"scenes/Fixture.json", R"({"objects": [
                          {"name": "Escudo", "components": [{"type": "AudioSource", "clip": "zumbido",
                            "volume": 0.25, "loop": true, "playOnAwake": true, "mute": false}]},
                          {"name": "Boton", "components": [{"type": "AudioSource", "clip": "zumbido"}]}]})"}});
    // A world of its own, since the recipe and the scene exist only in the fixture's assets and
    // not in those of `w`.
    World scene(fx.library());
    scene.loadSceneImmediately("Fixture");
    // Only "Escudo" asks to play on waking; "Boton" leaves the field out and stays silent.
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_EQ(rec->plays()[0].clip, "zumbido");
    EXPECT_FLOAT_EQ(rec->plays()[0].volume, 0.25f);
    EXPECT_TRUE(rec->plays()[0].loop);
    // The recipe's 0.5 s in microseconds, which shows that the clip came from the fixture's
    // recipe.
    EXPECT_EQ(rec->plays()[0].durationMicros, 500000);
}

TEST(SoundBackends, TheSdlMixerPlaysAndStopsOnADevice) {
    // SDL's dummy driver opens without any sound hardware. It must be set before useSdlAudio,
    // because SDL reads the variable when it starts its audio.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    log::Capture log;
    useSdlAudio();
    ASSERT_STREQ(audio().name(), "sdl-mixer") << (log.lines().empty() ? "" : log.lines().back().text);
    auto clip = loadSound(PJ_ASSETS_DIR, "click");
    ASSERT_TRUE(clip);

    VoiceId looping = audio().play(clip, 1, true);
    VoiceId once = audio().play(clip, 0.5f, false);
    // 0 is the id given when nothing was played.
    ASSERT_NE(looping, 0);
    ASSERT_NE(once, 0);
    EXPECT_NE(looping, once);
    EXPECT_TRUE(audio().isPlaying(looping));
    audio().stop(looping);
    EXPECT_FALSE(audio().isPlaying(looping));

    // The 30 ms click ends on its own in wall time; allow a loaded machine plenty.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio().isPlaying(once) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio().isPlaying(once));

    // A voice id from before is never taken for a later voice on the same channel.
    VoiceId next = audio().play(clip, 1, true);
    EXPECT_FALSE(audio().isPlaying(once));
    EXPECT_TRUE(audio().isPlaying(next));
    // Closes the mixer and leaves a recording backend in its place for the tests that follow.
    shutdownAudio();
    EXPECT_STREQ(audio().name(), "recording");
}

TEST(SoundBackends, WithoutADeviceTheProgramFallsBackToRecordingWithAWarning) {
    // A driver name SDL does not know makes opening the device fail on any machine, even one with
    // sound.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    log::Capture log;
    useSdlAudio();
    EXPECT_STREQ(audio().name(), "recording");
    EXPECT_TRUE(log.contains("no audio device", log::Level::Warning));
    useNullAudio();
}

TEST(RecordingAudio, ALongRunKeepsWhatStillSoundsAndOnlyTheLatestOfTheRest) {
    RecordingAudioBackend rec;
    auto clip = [](const std::string& name, int tenths) {
        auto c = std::make_shared<SoundClip>();
        c->name = name;
        // At 10 samples a second each sample lasts 0.1 s, so `tenths` is the length and even the
        // long clip stays small.
        c->sampleRate = 10;
        c->samples.assign(static_cast<size_t>(tenths), 0);
        return std::shared_ptr<const SoundClip>(c);
    };
    const auto corto = clip("rebote", 1);       // 0.1 s
    // 20000 tenths are 2000 s, while the run covers 20000 rounds of 0.05 s, or 1000 s.
    const auto largo = clip("trueno", 20000);  // longer than the whole run
    const VoiceId musica = rec.play(clip("musica", 10), 1, true);
    const VoiceId trueno = rec.play(largo, 1, false);
    constexpr int kVeces = 20000;
    std::vector<VoiceId> voces;
    for (int i = 0; i < kVeces; ++i) {
        // There is no world here to move the clock, so the test sets it by hand.
        rec.syncGameTime(int64_t{i} * 50'000);  // every 50 ms, as a sound a bounce gives
        voces.push_back(rec.play(corto, 0.5f, false));
        // Every odd round stops the voice of the round before, which is 0.05 s into its 0.1 s. The
        // voices of odd rounds run out by themselves, so both ways of ending are covered.
        if (i % 2) rec.stop(voces[voces.size() - 2]);
    }
    const size_t kept = RecordingAudioBackend::kKeptEnded;
    // Leaves room for the ended voices to reach twice the kept number before they are trimmed, and
    // 2 more for the music and the thunder.
    EXPECT_LE(rec.plays().size(), 2 * kept + 2);
    EXPECT_LE(rec.stops().size(), 2 * kept);
    // Still sounding, however old.
    EXPECT_TRUE(rec.isPlaying(musica));
    EXPECT_TRUE(rec.isPlaying(trueno));
    ASSERT_NE(rec.find(trueno), nullptr);
    EXPECT_EQ(rec.find(trueno)->clip, "trueno");
    // The last round is odd and stopped the voice before it, and the one before that has run its
    // 0.1 s, so a single "rebote" is left.
    EXPECT_EQ(rec.playing(), (std::vector<std::string>{"musica", "trueno", "rebote"}));
    // The latest plays and stops, in order, as a test reads them.
    ASSERT_GE(rec.plays().size(), kept);
    for (size_t i = 0; i < kept; ++i) {
        // Walks back from the newest, so both lists must agree from the end whatever was dropped
        // at the front.
        const auto& p = rec.plays()[rec.plays().size() - 1 - i];
        EXPECT_EQ(p.voice, voces[voces.size() - 1 - i]);
        EXPECT_EQ(p.clip, "rebote");
    }
    EXPECT_EQ(rec.lastPlay()->voice, voces.back());
    EXPECT_EQ(rec.stops().back(), voces[voces.size() - 2]);
    EXPECT_TRUE(rec.find(voces[voces.size() - 2])->stopped);
    EXPECT_GE(rec.playCount("rebote"), kept);
    // The oldest ended ones are gone: not found, not playing, their ids never reused.
    EXPECT_EQ(rec.find(voces.front()), nullptr);
    EXPECT_FALSE(rec.isPlaying(voces.front()));
    // Ids keep growing past the latest one, so dropping old entries does not free their ids.
    EXPECT_GT(rec.play(corto, 1, false), voces.back());
}

namespace {

// What a backend that never plays samples needs of a clip, and nothing more.
class SampleReader : public RecordingAudioBackend {
public:
    bool needsSamples() const override { return true; }
    // Notes how many samples the clip carries, then leaves the recording to the base class. A null
    // clip is passed on without an entry.
    VoiceId play(std::shared_ptr<const SoundClip> clip, float volume, bool loop) override {
        if (clip) samplesSeen.push_back(clip->samples.size());
        return RecordingAudioBackend::play(clip, volume, loop);
    }
    std::vector<size_t> samplesSeen;
};

}  // namespace

// Headless and offscreen runs record sounds without hearing them: nothing is
// synthesised for them, while each sound still lasts as long as its rendering.
TEST_F(Sound, ARecordingBackendGetsClipsUnrenderedOfTheirRenderedLength) {
    FixtureAssets fx(FixtureAssets::Files{
        {"sounds/pitido.json", R"({"wave": "square", "frequency": 660, "duration": 0.3})"}});
    World local(fx.library());
    // Drops clips loaded earlier, so that what is found below was loaded for this test.
    clearSoundCache();
    local.beginBuild();
    Object& o = local.createObject("Fuente");
    auto& s = o.addComponent<AudioSource>();
    s.clip = "pitido";
    local.endBuild({&o});
    s.play();
    ASSERT_EQ(rec->plays().size(), 1u);
    // The third argument, false, asks for the clip without rendering it. It has to come before the
    // default call below, which does render.
    auto heard = loadSound(local.assets(), "pitido", false);
    ASSERT_TRUE(heard);
    EXPECT_FALSE(heard->rendered()) << "synthesised although never heard";

    auto rendered = loadSound(local.assets(), "pitido");
    ASSERT_TRUE(rendered && rendered->rendered());
    // The unrendered clip reports the number of samples it would have, so its length is known
    // without synthesising it.
    EXPECT_EQ(heard->sampleCount(), rendered->samples.size());
    EXPECT_EQ(rec->plays()[0].durationMicros, rendered->durationMicros());

    // A backend that plays samples, set later, gets them from the same source.
    auto reader = std::make_unique<SampleReader>();
    SampleReader* r = reader.get();
    setAudioBackend(std::move(reader));
    // The recorder it pointed to has just been replaced.
    rec = nullptr;
    // The source has already played the unrendered clip, and must now hand over one with samples
    // because this backend needs them.
    s.play();
    ASSERT_EQ(r->samplesSeen.size(), 1u);
    EXPECT_EQ(r->samplesSeen[0], rendered->samples.size());
    clearSoundCache();
}
