// The endless scene's frame as a headless game runs it (drawing into the recording
// renderer, the UI drawn over it), with the menu's persistent enabler carried into
// it, beside the same frame in the same world with the enabler switched off.
#include <benchmark/benchmark.h>

#include "FloorTimer.h"
#include "ReturningPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/ActivarScritps.h"
#include "game/shop/CanvaPrincipal.h"
#include "game/state/PlayerData.h"

namespace {

class InfinitoSinVentana {
public:
    InfinitoSinVentana() : render_(screen_) {
        bench::saveReturningPlayer();
        h_.world().addSystem(&render_);
        render_.addOverlay([this](eng::Renderer& r) { h_.ui().draw(h_.world(), r); });
        // The enabler comes from the menu and outlives it, as in play.
        h_.loadScene("Jugar");
        h_.frames(2);
        h_.world().loadScene("Infinito");
        h_.seconds(1);
    }
    ~InfinitoSinVentana() {
        h_.world().removeSystem(&render_);
        PlayerData::ResetInstanceForTests();
    }
    eng::Harness& h() { return h_; }

private:
    eng::Harness h_;
    eng::NullRenderer screen_;
    eng::RenderSystem render_;
};

void BM_EndlessHeadlessFrameWithEnabler(benchmark::State& state) {
    InfinitoSinVentana s;
    ActivarScritps* enabler = ActivarScritps::instance();
    if (!enabler) {
        state.SkipWithError("no persistent enabler in the endless scene");
        return;
    }
    constexpr int kFrames = 20;
    bench::FloorTimer t;
    for (auto _ : state) {
        enabler->setEnabled(false);
        t.floor([&] { s.h().frames(kFrames); });
        enabler->setEnabled(true);
        t.game([&] { s.h().frames(kFrames); });
    }
    t.report(state);
    state.counters["objetos"] = static_cast<double>(s.h().world().objects().size());
}
BENCHMARK(BM_EndlessHeadlessFrameWithEnabler)->Unit(benchmark::kMicrosecond);

}  // namespace
