// The menu at run time: a frame with every panel built (closed, and with the shop
// open), and a purchase with its save and the reload of every copy in the menu.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "game/menus/BotonPaneles.h"
#include "game/shop/Tienda.h"
#include "game/state/PlayerData.h"

namespace {

class MenuAbierto {
public:
    MenuAbierto() {
        eng::log::setStderrEnabled(false);
        PlayerData::ResetInstanceForTests();
        PlayerData& d = PlayerData::Instance();
        d.Load();
        d.PuntoPlayerTutorialData = 3;
        d.CoinData = 1'000'000'000;
        d.CristalData = 1000;
        d.RecompensaDadaData = std::vector<bool>(PlayerData::kMisiones, true);
        d.MisionCompletadaData = std::vector<bool>(PlayerData::kMisiones, true);
        d.SaveData();
        h_.loadScene("Jugar");
        h_.frames(3);
    }
    ~MenuAbierto() { PlayerData::ResetInstanceForTests(); }
    eng::Harness& h() { return h_; }

private:
    eng::Harness h_;
};

void BM_MenuFrame(benchmark::State& state) {
    MenuAbierto m;
    if (state.range(0) == 1) {
        m.h().component<BotonPaneles>("Gestores/BotonPaneles").PanelTiendaAbril();
        m.h().frames(2);
    }
    for (auto _ : state) m.h().frames(1);
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->ArgName("tienda")->Unit(benchmark::kMicrosecond);

void BM_MenuCompra(benchmark::State& state) {
    MenuAbierto m;
    m.h().component<BotonPaneles>("Gestores/BotonPaneles").PanelTiendaAbril();
    m.h().frames(2);
    Tienda& t = m.h().component<Tienda>("Canvas/PanelTienda");
    for (auto _ : state) t.Comprar6Corazones();
}
BENCHMARK(BM_MenuCompra)->Unit(benchmark::kMicrosecond);

}  // namespace
