#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A rendered sound: mono 16-bit PCM, ready for any backend.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    double duration() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
    int64_t durationMicros() const {
        return sampleRate > 0 ? static_cast<int64_t>(samples.size()) * 1'000'000 / sampleRate : 0;
    }
};

}  // namespace eng
