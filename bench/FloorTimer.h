#pragma once
// Timing of a piece of work beside its floor in the same process: each benchmark
// iteration runs one block of the floor and one of the game, in turns, so that
// the machine's load falls on both alike; the ratio of their sums is reported.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

class FloorTimer {
public:
    template <typename F>
    void floor(F&& f) {
        floorNanos_ += timed(f);
    }
    template <typename F>
    void game(F&& f) {
        gameNanos_ += timed(f);
    }
    // Microseconds per block of each, and game over floor.
    void report(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        if (n <= 0 || floorNanos_ <= 0) return;
        state.counters["floor_us"] = floorNanos_ / n / 1e3;
        state.counters["game_us"] = gameNanos_ / n / 1e3;
        state.counters["ratio"] = gameNanos_ / floorNanos_;
    }

private:
    template <typename F>
    static double timed(F& f) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    double floorNanos_ = 0;
    double gameNanos_ = 0;
};

}  // namespace bench
