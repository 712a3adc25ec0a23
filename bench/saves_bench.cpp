// A run frame in which the character loses a heart (the record saved, then the hub reload),
// on a disk whose every write takes 10 ms (a busy phone's flash), against the floor: the same
// frame on the same disk without the hit. A frame that waits for the disk shows in the worst
// frame and in the count of frames over 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/Harness.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"

namespace {

using Reloj = std::chrono::steady_clock;
constexpr auto kEscritura = std::chrono::milliseconds(10);

void FrameDeCarrera(benchmark::State& state, bool golpe) {
    eng::log::setStderrEnabled(false);
    eng::Harness h;
    h.platform().fs().stallWrites(kEscritura);
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    d.Load();
    d.PuntoPlayerTutorialData = 3;
    d.corazones = 1000000;
    d.SaveData();
    h.loadScene("Infinito");
    h.frames(2);
    Player& p = h.component<Player>("Jugador");
    auto& cuerpo = h.component<eng::Rigidbody>("Jugador");
    const eng::Vec3 aqui = h.object("Jugador").transform().position() + eng::Vec3{0, 1, 0};
    double peor = 0;
    int64_t sobre2ms = 0, cuadros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Held where it is, alive, so that every frame is the same run frame.
        h.object("Jugador").transform().setPosition(aqui);
        cuerpo.setVelocity({0, 0});
        p.Corazones = 1000;
        state.ResumeTiming();
        const auto t0 = Reloj::now();
        if (golpe) h.world().queueInput([&] { p.DaÑo(1, {aqui.x - 1, aqui.y}); });
        h.frames(1);
        const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
        peor = std::max(peor, ms);
        sobre2ms += ms > 2.0;
        ++cuadros;
    }
    state.counters["peor_ms"] = peor;
    state.counters["sobre_2ms"] = static_cast<double>(sobre2ms);
    state.counters["cuadros"] = static_cast<double>(cuadros);
    h.platform().fs().stallWrites(std::chrono::milliseconds(0));
    PlayerData::ResetInstanceForTests();
}
void BM_RunFrameLosingAHeartSlowDisk(benchmark::State& state) { FrameDeCarrera(state, true); }
void BM_RunFrameSlowDiskFloor(benchmark::State& state) { FrameDeCarrera(state, false); }
BENCHMARK(BM_RunFrameLosingAHeartSlowDisk)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_RunFrameSlowDiskFloor)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
