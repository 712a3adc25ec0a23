#pragma once
// Where sounds go: the SDL mixer on a desktop, a recording backend in tests
// and headless runs. Game code reaches the current one through eng::audio().
#include <cstdint>
#include <memory>

#include "engine/audio/SoundClip.h"

namespace eng {

// Names one playing sound; never reused while the backend lives. 0 is "none".
using VoiceId = int64_t;

class AudioBackend {
public:
    AudioBackend();
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Unique per backend ever made, so a voice id kept across a swap of backends
    // is not mistaken for one of the new backend's voices.
    uint64_t serial() const { return serial_; }

    // Starts `clip` at `volume` (0..1, before the master volume); 0 when it
    // cannot play. A looping voice plays until stopped.
    virtual VoiceId play(std::shared_ptr<const SoundClip> clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual const char* name() const = 0;
    // Whether it plays the clips' samples; one that does not is given clips
    // left unrendered, so nothing is synthesised for it.
    virtual bool needsSamples() const { return true; }

    // The game clock, for backends that model playback in game time.
    virtual void syncGameTime(int64_t gameMicros) {}

    // The sound switches: scale every voice, the playing ones included. Muted
    // voices go on silently, so a looping hum is back when sound is switched on.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // A voice's volume after the master volume and mute.
    float effectiveVolume(float volume) const { return muted_ ? 0.0f : volume * masterVolume_; }

protected:
    virtual void onMasterChanged() {}

private:
    uint64_t serial_;
    float masterVolume_ = 1;
    bool muted_ = false;
};

// The backend in use; a recording one until the program picks another.
AudioBackend& audio();
// Replaces the backend (null puts a fresh recording backend in); the old one is closed.
void setAudioBackend(std::unique_ptr<AudioBackend> backend);
// The SDL mixer when a device opens, else the recording backend with a warning.
std::unique_ptr<AudioBackend> openSdlAudio();
// Shorthands for the program: a window run uses SDL, --headless the recording backend.
void useSdlAudio();
void useNullAudio();
// Closes the device before SDL itself shuts down; leaves a recording backend in place.
void shutdownAudio();

}  // namespace eng
