// Frame cost of drawing: a busy world scene with labels on top, offscreen at
// the phone resolution, and the text path alone with labels that change every
// frame (counters, timers), which defeats the text cache by design.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {

std::unique_ptr<SdlRenderer> offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return std::make_unique<SdlRenderer>(SdlRenderer::Mode::Offscreen, 540, 960);
}

// 500 sprites of every shape spread over the view of a size-5 camera.
void buildScene(World& world) {
    world.createObject("Camera").addComponent<Camera>();
    const char* shapes[] = {"box", "circle", "roundedBox", "capsule", "star", "heart", "ring", "triangle"};
    std::mt19937 rng(7);
    auto unit = [&] { return static_cast<float>(rng() >> 8) / 16777216.0f; };
    for (int i = 0; i < 500; ++i) {
        Object& o = world.createObject("Sprite" + std::to_string(i));
        o.transform().setPosition({(unit() - 0.5f) * 5.6f, (unit() - 0.5f) * 10, 0});
        o.transform().setRotation(unit() * 360);
        auto& s = o.addComponent<SpriteRenderer>();
        s.shape = shapes[i % 8];
        s.size = {0.3f + unit() * 0.6f, 0.3f + unit() * 0.6f};
        // A quarter see-through, as fading pickups and particles are.
        s.color = {unit(), unit(), unit(), i % 4 == 0 ? 0.6f : 1.0f};
        s.sortingOrder = static_cast<int>(unit() * 10);
        if (i % 5 == 0) {
            s.outlineWidth = 0.03f;
            s.outlineColor = Color::black();
        }
    }
}

void labels(Renderer& r, int64_t frame) {
    for (int i = 0; i < 100; ++i) {
        TextDraw t;
        t.text = "Puntos " + std::to_string(frame * 100 + i);
        t.topLeft = {static_cast<float>(i % 4) * 135, static_cast<float>(i / 4) * 38};
        t.size = {135, 38};
        t.fontSize = 22;
        t.color = Color::white();
        r.drawText(t);
    }
}

void BM_SceneFrameOffscreen(benchmark::State& state) {
    auto screen = offscreen();
    World world;
    buildScene(world);
    RenderSystem system(*screen);
    int64_t frame = 0;
    system.addOverlay([&](Renderer& r) { labels(r, frame); });
    for (auto _ : state) {
        ++frame;
        system.render(world);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneFrameOffscreen)->Unit(benchmark::kMillisecond);

// The same scene without rasterising: what gathering, sorting and mapping cost.
void BM_SceneFrameNull(benchmark::State& state) {
    NullRenderer screen;
    World world;
    buildScene(world);
    RenderSystem system(screen);
    for (auto _ : state) system.render(world);
}
BENCHMARK(BM_SceneFrameNull)->Unit(benchmark::kMicrosecond);

void BM_ChangingLabels(benchmark::State& state) {
    auto screen = offscreen();
    int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        screen->begin(Color::black());
        for (int i = 0; i < 100; ++i) {
            std::string text = "Monedas: " + std::to_string(frame * 100 + i) + " de " + std::to_string(i * 37);
            Vec2 size = screen->measureText(text, 26, 260);
            screen->drawText({text, {10, static_cast<float>(i % 25) * 38}, {size.x + 4, size.y}, 26, Color::white()});
        }
        screen->end();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ChangingLabels)->Unit(benchmark::kMillisecond);

// The same labels every frame: what the text cache saves.
void BM_SteadyLabels(benchmark::State& state) {
    auto screen = offscreen();
    for (auto _ : state) {
        screen->begin(Color::black());
        labels(*screen, 0);
        screen->end();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SteadyLabels)->Unit(benchmark::kMillisecond);

}  // namespace
