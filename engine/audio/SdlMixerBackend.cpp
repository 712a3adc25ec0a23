/*
 * Plays clips on SDL_mixer channels, with one slot in voices_ for each channel. play() gets a
 * converted chunk from chunkFor(), takes the first idle channel and writes a new id into its slot;
 * the other calls find the channel by searching for that id. A slot keeps its id after the sound
 * ends by itself, until stop() or a new play replaces it, so a found id alone does not mean a
 * sounding voice.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/SdlLibraries.h"

namespace eng {

// Each failure undoes the steps that had succeeded, so a null result leaves no audio subsystem
// reference held.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& error, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!sdl::mixer()) {
        error = "SDL_mixer is not available";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (sdl::mixer()->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, outputs = 0;
    Uint16 format = 0;
    // The device may open with a rate or channel count other than the one asked for, so chunks are
    // converted to what is reported here.
    sdl::mixer()->Mix_QuerySpec(&frequency, &format, &outputs);
    int allocated = sdl::mixer()->Mix_AllocateChannels(std::max(1, channels));
    // The slots are sized by the count the mixer granted, which keeps every index in voices_ a
    // valid channel.
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, outputs, allocated));
}

SdlMixerBackend::SdlMixerBackend(int frequency, unsigned short format, int outputChannels, int mixChannels)
    : frequency_(frequency), format_(format), outputChannels_(outputChannels), voices_(static_cast<size_t>(mixChannels)) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels must be halted before their chunks go. The chunks only borrow their PCM, which is
    // released with chunks_ after this body.
    sdl::mixer()->Mix_HaltChannel(-1);
    for (auto& [_, c] : chunks_) sdl::mixer()->Mix_FreeChunk(c.chunk);
    sdl::mixer()->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Failures return before the map is touched, so the next play of that clip tries again.
Mix_Chunk* SdlMixerBackend::chunkFor(const std::shared_ptr<const SoundClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Chunk c;
    c.clip = clip;
    const size_t bytes = clip->samples.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_,
                                   static_cast<Uint8>(outputChannels_), frequency_);
    if (needed < 0) return nullptr;
    // SDL converts in place and needs room for its largest intermediate size. One second of 44100
    // Hz mono is 88200 bytes; for 16-bit stereo at the same rate len_mult is 2, giving 176400.
    c.pcm.resize(std::max<size_t>(bytes * static_cast<size_t>(needed ? cvt.len_mult : 1), 1));
    std::memcpy(c.pcm.data(), clip->samples.data(), bytes);
    size_t length = bytes;
    if (needed) {
        cvt.buf = c.pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        length = static_cast<size_t>(cvt.len_cvt);
    }
    // Shrinking does not reallocate, and it comes before the chunk takes the pointer.
    c.pcm.resize(length);
    c.chunk = sdl::mixer()->Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(length));
    if (!c.chunk) return nullptr;
    // The vector's buffer does not move when the entry is moved into the map.
    return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

VoiceId SdlMixerBackend::play(std::shared_ptr<const SoundClip> clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    // Pick the channel first so its volume is right from the first sample.
    int channel = -1;
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
        if (!sdl::mixer()->Mix_Playing(i)) {
            channel = i;
            break;
        }
    if (channel < 0) return 0;  // every channel busy: a short effect is dropped, not queued
    voices_[channel] = {next_++, volume};
    applyVolume(channel);
    if (sdl::mixer()->Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        voices_[channel] = {};
        return 0;
    }
    return voices_[channel].id;
}

int SdlMixerBackend::channelOf(VoiceId voice) const {
    // Free slots hold id 0, so a search for 0 would match one of them.
    if (voice <= 0) return -1;
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == voice) return static_cast<int>(i);
    return -1;
}

void SdlMixerBackend::stop(VoiceId voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    sdl::mixer()->Mix_HaltChannel(ch);
    voices_[ch] = {};
}

void SdlMixerBackend::stopAll() {
    sdl::mixer()->Mix_HaltChannel(-1);
    std::fill(voices_.begin(), voices_.end(), Voice{});
}

bool SdlMixerBackend::isPlaying(VoiceId voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && sdl::mixer()->Mix_Playing(ch) != 0;
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    voices_[ch].volume = volume;
    applyVolume(ch);
}

void SdlMixerBackend::applyVolume(int channel) {
    float v = std::clamp(effectiveVolume(voices_[channel].volume), 0.0f, 1.0f);
    // Volume 0.5 becomes 64 of 128. The slot keeps the unscaled value, so onMasterChanged() can
    // work it out again.
    sdl::mixer()->Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::onMasterChanged() {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id) applyVolume(static_cast<int>(i));
}

}  // namespace eng
