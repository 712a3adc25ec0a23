// What the recording audio backend (headless and offscreen runs) keeps of the sounds
// played, over 150,000 idle frames of the menu and 1,500,000 of the endless scene (the
// character left bouncing on its first pillar): the bytes held after a tenth of the
// frames and after all of them, and the entries kept. It must stay bounded however long
// the run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "ReturningPlayer.h"
#include "game/state/PlayerData.h"

namespace {


double BytesKept(const eng::RecordingAudioBackend& a) {
    double bytes = static_cast<double>(a.plays().capacity() * sizeof(eng::RecordingAudioBackend::Play) +
                                       a.stops().capacity() * sizeof(eng::VoiceId));
    for (auto& p : a.plays())
        if (p.clip.capacity() > 15) bytes += static_cast<double>(p.clip.capacity() + 1);
    return bytes;
}

void IdleFrames(benchmark::State& state, const char* scene, int frames) {
    eng::log::setStderrEnabled(false);
    for (auto _ : state) {
        auto owned = std::make_unique<eng::RecordingAudioBackend>();
        eng::RecordingAudioBackend& audio = *owned;
        eng::setAudioBackend(std::move(owned));
        bench::saveReturningPlayer();
        {
            eng::Harness h;
            h.loadScene(scene);
            h.frames(frames / 10);
            const double early = BytesKept(audio);
            h.frames(frames - frames / 10);
            state.counters["kb_after_a_tenth"] = early / 1024;
            state.counters["kb_after_all"] = BytesKept(audio) / 1024;
            state.counters["plays_kept"] = static_cast<double>(audio.plays().size());
            state.counters["stops_kept"] = static_cast<double>(audio.stops().size());
        }
        eng::useNullAudio();
        PlayerData::ResetInstanceForTests();
    }
}

void BM_RecordingAudioOverIdleMenuFrames(benchmark::State& state) { IdleFrames(state, "Jugar", 150000); }
void BM_RecordingAudioOverIdleEndlessFrames(benchmark::State& state) { IdleFrames(state, "Infinito", 1500000); }
BENCHMARK(BM_RecordingAudioOverIdleMenuFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordingAudioOverIdleEndlessFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
