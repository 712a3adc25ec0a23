// Frame cost of the object model and the cost of one save with its hub reload.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ScopedPlatform.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"

namespace {

class Spinner : public eng::Component {
public:
    float angle = 0;
    void update() override {
        angle += 90 * time().deltaTime;
        transform().setLocalRotation(angle);
    }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    eng::World w;
    for (int i = 0; i < 1000; ++i) w.createObject("o" + std::to_string(i)).addComponent<Spinner>();
    w.frame(1 / 60.0);
    for (auto _ : state) w.frame(1 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Objects);

// Stands in for each of the hub's kinds: a reload reads the whole file, as the real ones do.
class Kind : public eng::Component, public Recargable {
public:
    const char* kind = "Player";
    int corazones = 0;
    void RecargarDesdeHub() override {
        PlayerData::Instance().Load();
        corazones = PlayerData::Instance().corazones;
    }
    const char* TipoRecargable() const override { return kind; }
};

// A record well into the game: balances, skins, upgrades and missions in use.
void registroAvanzado() {
    PlayerData::ResetInstanceForTests();
    auto& d = PlayerData::Instance();
    d.Load();
    d.corazones = 7;
    d.CoinData = 123456;
    d.Rebote = 98765;
    d.NivelPlayerData = 23;
    for (size_t i = 0; i < d.MisionCompletadaData->size(); i += 2) (*d.MisionCompletadaData)[i] = true;
    d.NivelActualData = 40;
    d.NivelCompletadoData = std::vector<bool>(40, true);
    d.SaveData();
}

void BM_SaveWithHubReloadOf15(benchmark::State& state) {
    eng::log::setStderrEnabled(false);
    eng::ScopedPlatform platform;
    registroAvanzado();

    eng::World w;
    for (auto k : CargarDatosManager::kOrden) {
        auto& c = w.createObject(std::string(k)).addComponent<Kind>();
        c.kind = k.data();
    }
    auto& hub = w.createObject("Hub").addComponent<CargarDatosManager>();
    w.frame(1 / 60.0);
    if (hub.registrados() != 15) state.SkipWithError("the hub did not find all fifteen kinds");
    for (auto _ : state) {
        PlayerData::Instance().corazones++;
        PlayerData::Instance().SaveData();
        hub.CargarDatos();
    }
    PlayerData::ResetInstanceForTests();
}
BENCHMARK(BM_SaveWithHubReloadOf15)->Unit(benchmark::kMicrosecond);

// The floor of the same save: the file written once and read and parsed once.
void BM_SaveFloorWriteAndParseOnce(benchmark::State& state) {
    eng::log::setStderrEnabled(false);
    eng::ScopedPlatform platform;
    registroAvanzado();
    for (auto _ : state) {
        PlayerData::Instance().corazones++;
        PlayerData::Instance().SaveData();
        benchmark::DoNotOptimize(PlayerData::Parse(platform.fs().readText(PlayerData::FilePath())));
    }
    PlayerData::ResetInstanceForTests();
}
BENCHMARK(BM_SaveFloorWriteAndParseOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
