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
    const VoiceId voice = plays_.back().voice;
    if (plays_.size() >= trimAt_) forgetOldEnded();
    return voice;
}

// Drops the oldest voices that no longer sound, down to kKeptEnded of them, and
// looks again only after kKeptEnded more plays: each play costs O(1) on average.
void RecordingAudioBackend::forgetOldEnded() {
    size_t ended = 0;
    for (const Play& p : plays_) ended += !sounding(p);
    size_t drop = ended > kKeptEnded ? ended - kKeptEnded : 0;
    std::erase_if(plays_, [&](const Play& p) {
        if (drop == 0 || sounding(p)) return false;
        --drop;
        return true;
    });
    trimAt_ = std::max(2 * kKeptEnded, plays_.size() + kKeptEnded);
    // Grown far past the bound (many voices sounding at once), the storage would stay
    // that big. Otherwise it is kept, with room to spare: the bound moves with the
    // voices still sounding, and moving every kept play to a new block at each look
    // cost more than all the plays in between.
    if (plays_.capacity() > 2 * trimAt_) plays_.shrink_to_fit();
    if (plays_.capacity() < trimAt_) plays_.reserve(trimAt_ + kKeptEnded / 2);
}

void RecordingAudioBackend::stop(VoiceId voice) {
    stops_.push_back(voice);
    if (stops_.size() >= 2 * kKeptEnded)
        stops_.erase(stops_.begin(), stops_.end() - static_cast<std::ptrdiff_t>(kKeptEnded));
    if (Play* p = findMutable(voice)) p->stopped = true;
}

void RecordingAudioBackend::stopAll() {
    for (auto& p : plays_)
        if (sounding(p)) stop(p.voice);
}

bool RecordingAudioBackend::sounding(const Play& p) const {
    return !p.stopped && (p.loop || now_ - p.startedMicros < p.durationMicros);
}

bool RecordingAudioBackend::isPlaying(VoiceId voice) const {
    const Play* p = find(voice);
    return p && sounding(*p);
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume) {
    if (Play* p = findMutable(voice)) p->volume = volume;
}

size_t RecordingAudioBackend::playCount(std::string_view clip) const {
    return static_cast<size_t>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

const RecordingAudioBackend::Play* RecordingAudioBackend::find(VoiceId voice) const {
    // Voices are numbered as they start and only the oldest ended ones are ever
    // dropped, so the plays since the last drop are numbered without a gap: a
    // recent voice (the sounds asked about every frame) is found by its number alone.
    if (voice > 0 && voice < next_ && static_cast<size_t>(next_ - voice) <= plays_.size()) {
        const Play& p = plays_[plays_.size() - static_cast<size_t>(next_ - voice)];
        if (p.voice == voice) return &p;
    }
    auto it = std::lower_bound(plays_.begin(), plays_.end(), voice,
                               [](const Play& p, VoiceId v) { return p.voice < v; });
    return it != plays_.end() && it->voice == voice ? &*it : nullptr;
}

RecordingAudioBackend::Play* RecordingAudioBackend::findMutable(VoiceId voice) {
    return const_cast<Play*>(std::as_const(*this).find(voice));
}

std::vector<std::string> RecordingAudioBackend::playing() const {
    std::vector<std::string> out;
    for (auto& p : plays_)
        if (sounding(p)) out.push_back(p.clip);
    return out;
}

void RecordingAudioBackend::clear() {
    // Voice numbers keep counting, so old ids never name new voices.
    plays_.clear();
    stops_.clear();
    trimAt_ = 2 * kKeptEnded;
}

}  // namespace eng
