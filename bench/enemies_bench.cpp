// The endless scene with twenty flying enemies in the gaps above the character, each
// with its shot in the air, against the same scene without them.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "ReturningPlayer.h"
#include "game/state/PlayerData.h"

namespace {

// Frames measured: all of them fall inside the five seconds the first shots live.
constexpr int kFrames = 200;

void FrameWithEnemies(benchmark::State& state, bool enemigos) {
    bench::saveReturningPlayer();
    eng::Harness h;
    h.loadScene("Infinito");
    h.frames(2);
    if (enemigos) {
        // Between the pillars (one every 3 units), out of the character's column: the shots
        // fall past it, so no hit saves the record in the frames measured.
        for (float x : {-3.0f, -1.2f, 1.2f, 3.0f})
            for (int fila = 0; fila < 5; ++fila)
                h.world().instantiate("EnemigoVolador", eng::Vec3{x, 4.5f + 3.0f * fila, 0}, 0.0f);
    }
    h.seconds(8.2);  // every enemy has fired once
    int disparos = 0;
    for (auto& o : h.world().objects())
        if (!o->destroyed() && o->name() == "DisparoEnemigo") ++disparos;
    state.counters["disparos"] = disparos;
    for (auto _ : state) h.frames(1);
    PlayerData::ResetInstanceForTests();
}

void BM_EndlessFrameWith20EnemiesAndTheirShots(benchmark::State& state) { FrameWithEnemies(state, true); }
void BM_EndlessFrameFloorWithoutEnemies(benchmark::State& state) { FrameWithEnemies(state, false); }
BENCHMARK(BM_EndlessFrameWith20EnemiesAndTheirShots)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
BENCHMARK(BM_EndlessFrameFloorWithoutEnemies)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
