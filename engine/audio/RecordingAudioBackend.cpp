#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <utility>

namespace eng {

VoiceId RecordingAudioBackend::play(std::shared_ptr<const SoundClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    Play p;
    p.voice = next_++;
    p.clip = clip->name;
    p.volume = volume;
    p.loop = loop;
    p.startedMicros = now_;
    p.durationMicros = clip->durationMicros();
    plays_.push_back(std::move(p));
    return plays_.back().voice;
}

void RecordingAudioBackend::stop(VoiceId voice) {
    stops_.push_back(voice);
    if (Play* p = findMutable(voice)) p->stopped = true;
}

void RecordingAudioBackend::stopAll() {
    for (auto& p : plays_)
        if (isPlaying(p.voice)) stop(p.voice);
}

bool RecordingAudioBackend::isPlaying(VoiceId voice) const {
    const Play* p = find(voice);
    if (!p || p->stopped) return false;
    return p->loop || now_ - p->startedMicros < p->durationMicros;
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume) {
    if (Play* p = findMutable(voice)) p->volume = volume;
}

size_t RecordingAudioBackend::playCount(std::string_view clip) const {
    return static_cast<size_t>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

const RecordingAudioBackend::Play* RecordingAudioBackend::find(VoiceId voice) const {
    // Voices are numbered in order, so the index is known.
    if (voice < first_ || voice - first_ >= static_cast<VoiceId>(plays_.size())) return nullptr;
    const Play& p = plays_[static_cast<size_t>(voice - first_)];
    return p.voice == voice ? &p : nullptr;
}

RecordingAudioBackend::Play* RecordingAudioBackend::findMutable(VoiceId voice) {
    return const_cast<Play*>(std::as_const(*this).find(voice));
}

std::vector<std::string> RecordingAudioBackend::playing() const {
    std::vector<std::string> out;
    for (auto& p : plays_)
        if (isPlaying(p.voice)) out.push_back(p.clip);
    return out;
}

void RecordingAudioBackend::clear() {
    // Voice numbers keep counting, so old ids never name new voices.
    plays_.clear();
    stops_.clear();
    first_ = next_;
}

}  // namespace eng
