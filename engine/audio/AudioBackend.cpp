/*
 * Keeps the program's one current audio backend and swaps it on request. audio() and
 * setAudioBackend share a single slot, and a recording backend fills it whenever no other is
 * given, so callers get a usable backend even after shutdownAudio.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
std::unique_ptr<AudioBackend>& slot() {
    static std::unique_ptr<AudioBackend> current;
    return current;
}
}  // namespace

AudioBackend::AudioBackend() {
    static uint64_t made = 0;
    // Counts from 1, so 0 is never a backend's serial.
    serial_ = ++made;
}

void AudioBackend::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    onMasterChanged();
}

void AudioBackend::setMuted(bool muted) {
    muted_ = muted;
    onMasterChanged();
}

AudioBackend& audio() {
    auto& s = slot();
    if (!s) s = std::make_unique<RecordingAudioBackend>();
    return *s;
}

void setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    auto& s = slot();
    // Close the old device before the new one opens.
    s.reset();
    // The slot is empty at this moment, so a null argument, as shutdownAudio passes, ends with a
    // fresh recording backend.
    s = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

std::unique_ptr<AudioBackend> openSdlAudio() {
    std::string error;
    if (auto sdl = SdlMixerBackend::open(error)) return sdl;
    log::warningf("no audio device ({}); sounds are recorded, not played", error);
    return std::make_unique<RecordingAudioBackend>();
}

void useSdlAudio() { setAudioBackend(openSdlAudio()); }

void useNullAudio() { setAudioBackend(std::make_unique<RecordingAudioBackend>()); }

void shutdownAudio() { setAudioBackend(nullptr); }

}  // namespace eng
