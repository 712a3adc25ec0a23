#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A rendered sound: mono 16-bit PCM, ready for any backend. For a backend that
// never makes a sound (the recording one) a clip may be left unrendered: no
// samples, only how many it would have.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    size_t length = 0;  // the samples of an unrendered clip

    size_t sampleCount() const { return samples.empty() ? length : samples.size(); }
    bool rendered() const { return !samples.empty() || length == 0; }
    double duration() const { return sampleRate > 0 ? static_cast<double>(sampleCount()) / sampleRate : 0; }
    int64_t durationMicros() const {
        return sampleRate > 0 ? static_cast<int64_t>(sampleCount()) * 1'000'000 / sampleRate : 0;
    }
};

}  // namespace eng
