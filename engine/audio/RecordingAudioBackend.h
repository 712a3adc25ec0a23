#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Plays nothing, remembers what was started (clip, volume, loop), what was
// stopped, and whether each voice would still sound. A voice lasts its clip's
// duration in game time, or until stopped when it loops.
//
// Headless and offscreen runs play through it for as long as they run, so it
// keeps every voice still sounding and only the latest kKeptEnded of the others
// (and of the stops): a test sees everything recent, in order, and a long run
// holds a bounded amount. A voice forgotten is not found and does not play.
class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr size_t kKeptEnded = 256;

    struct Play {
        VoiceId voice = 0;
        std::string clip;
        float volume = 1;
        bool loop = false;
        int64_t startedMicros = 0;
        int64_t durationMicros = 0;
        bool stopped = false;
    };

    VoiceId play(std::shared_ptr<const SoundClip> clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    const char* name() const override { return "recording"; }
    bool needsSamples() const override { return false; }
    void syncGameTime(int64_t gameMicros) override { now_ = gameMicros; }

    // In the order they started.
    const std::vector<Play>& plays() const { return plays_; }
    // Voices passed to stop(), in order, including ones that had already ended.
    const std::vector<VoiceId>& stops() const { return stops_; }
    // Of the plays kept.
    size_t playCount(std::string_view clip) const;
    const Play* find(VoiceId voice) const;
    const Play* lastPlay() const { return plays_.empty() ? nullptr : &plays_.back(); }
    // Clip names of the voices still sounding now.
    std::vector<std::string> playing() const;
    void clear();

private:
    Play* findMutable(VoiceId voice);
    bool sounding(const Play& p) const;
    void forgetOldEnded();
    std::vector<Play> plays_;  // by voice, which rises with every play
    std::vector<VoiceId> stops_;
    VoiceId next_ = 1;
    size_t trimAt_ = 2 * kKeptEnded;  // plays_ size at which the ended ones are looked over
    int64_t now_ = 0;
};

}  // namespace eng
