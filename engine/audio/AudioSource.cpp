/*
 * Connects a component's public sound fields to a voice on the current audio backend. Playing
 * resolves the clip name through loaded(), starts a voice and remembers its id, the backend's
 * serial and the volume sent. The later calls act on that voice only while voiceLive() holds. Each
 * path that starts, stops or queries a voice first passes the world's game time to the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/SoundBank.h"
#include "engine/core/World.h"
#include "engine/scene/AssetLibrary.h"

namespace eng {

void AudioSource::declare(Fields<AudioSource>& f) {
    f.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

const std::shared_ptr<const SoundClip>& AudioSource::loaded() {
    // Game code may switch `clip` between plays; a failed name is not retried.
    // A backend that plays samples gets a rendered clip, one that only
    // records never has one synthesised for it.
    bool samples = audio().needsSamples();
    // The last condition covers a backend change: an outline loaded for a recording backend is
    // fetched again once samples are needed.
    if (!loadTried_ || loadedName_ != clip || (samples && clip_ && !clip_->rendered())) {
        loadedName_ = clip;
        loadTried_ = true;
        clip_ = clip.empty() ? nullptr : loadSound(world().assets(), clip, samples);
    }
    return clip_;
}

// Voice ids mean something only to the backend that gave them, so after a backend change the old
// id counts as dead.
bool AudioSource::voiceLive() const { return voice_ != 0 && backend_ == audio().serial(); }

void AudioSource::awake() {
    if (!clip.empty()) loaded();
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    AudioBackend& out = audio();
    out.syncGameTime(world().time().gameMicros);
    // The old voice is cut before the clip is looked up, so a clip that fails to load leaves the
    // source silent.
    if (voiceLive()) out.stop(voice_);
    voice_ = 0;
    auto& c = loaded();
    if (!c) return;
    sentVolume_ = sourceVolume();
    voice_ = out.play(c, sentVolume_, loop);
    backend_ = out.serial();
}

void AudioSource::playDetached() {
    if (!isActiveAndEnabled()) return;
    auto& c = loaded();
    if (!c) return;
    AudioBackend& out = audio();
    out.syncGameTime(world().time().gameMicros);
    // The id is dropped, so stop() and update() cannot reach this voice.
    out.play(c, sourceVolume(), false);
}

void playClipAtPoint(World& world, std::string_view soundName, Vec3, float volume) {
    AudioBackend& out = audio();
    auto clip = loadSound(world.assets(), soundName, out.needsSamples());
    if (!clip) return;
    out.syncGameTime(world.time().gameMicros);
    out.play(clip, volume > 0 ? std::min(volume, 1.0f) : 0.0f, false);  // NaN is silence
}

void AudioSource::stop() {
    if (!voiceLive()) {
        voice_ = 0;
        return;
    }
    AudioBackend& out = audio();
    out.syncGameTime(world().time().gameMicros);
    out.stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    if (!voiceLive()) return false;
    AudioBackend& out = audio();
    // A backend that times voices by game time would otherwise answer for its last sync.
    out.syncGameTime(world().time().gameMicros);
    return out.isPlaying(voice_);
}

void AudioSource::update() {
    // Fields are public, so a volume or mute change reaches the playing sound here.
    if (sourceVolume() == sentVolume_ || !voiceLive()) return;
    sentVolume_ = sourceVolume();
    audio().setVolume(voice_, sentVolume_);
}

void AudioSource::onDisable() { stop(); }

// After onDisable() this finds voice_ at 0 and does nothing.
void AudioSource::onDestroy() { stop(); }

PJ_REGISTER_COMPONENT(AudioSource)

}  // namespace eng
