#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// Sound out through SDL_mixer: each clip becomes one chunk in the device's own
// format (converted once, on its first play), each voice takes a mixer channel.
class SdlMixerBackend : public AudioBackend {
public:
    // Opens the default device; null, with SDL's reason in `error`, when none opens.
    static std::unique_ptr<SdlMixerBackend> open(std::string& error, int channels = 16);
    ~SdlMixerBackend() override;

    VoiceId play(std::shared_ptr<const SoundClip> clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void stopAll() override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    const char* name() const override { return "sdl-mixer"; }

    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return outputChannels_; }

protected:
    void onMasterChanged() override;

private:
    struct Chunk {
        std::shared_ptr<const SoundClip> clip;  // keeps the address below unique
        std::vector<unsigned char> pcm;         // the chunk points into this
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        VoiceId id = 0;
        float volume = 1;
    };
    SdlMixerBackend(int frequency, unsigned short format, int outputChannels, int mixChannels);
    Mix_Chunk* chunkFor(const std::shared_ptr<const SoundClip>& clip);
    int channelOf(VoiceId voice) const;
    void applyVolume(int channel);

    int frequency_;
    unsigned short format_;
    int outputChannels_;
    std::map<const SoundClip*, Chunk> chunks_;
    std::vector<Voice> voices_;  // by mixer channel
    VoiceId next_ = 1;
};

}  // namespace eng
