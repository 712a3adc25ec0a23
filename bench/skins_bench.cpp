// The menu's skin catalogue under the missions: every evaluation of an open mission
// refreshes it, and each refresh reads the record.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "game/levels/MisionesRebotes.h"
#include "game/skins/Personajes.h"
#include "game/state/PlayerData.h"

namespace {

class Menu {
public:
    Menu() {
        eng::log::setStderrEnabled(false);
        PlayerData::ResetInstanceForTests();
        PlayerData& d = PlayerData::Instance();
        d.PuntoPlayerTutorialData = 3;
        d.MarceanoData = d.PlayaData = d.ConejoPlayerData = 1;
        d.SaveData();
        h_.loadScene("Jugar");
        h_.frames(3);
    }
    ~Menu() { PlayerData::ResetInstanceForTests(); }
    eng::Harness& h() { return h_; }
    MisionesRebotes& misiones() { return h_.component<MisionesRebotes>("Gestores/MisionesRebotes"); }
    Personajes& catalogo() { return h_.component<Personajes>("Gestores/Personajes"); }
    int abiertas() {
        int n = 0;
        for (bool c : misiones().MisionCompletada) n += c ? 0 : 1;
        return n;
    }

private:
    eng::Harness h_;
};

// A menu frame with the missions open, each evaluation refreshing the catalogue.
void BM_MenuFrameCatalogueRefreshedPerMission(benchmark::State& state) {
    Menu m;
    state.counters["misiones_abiertas"] = m.abiertas();
    for (auto _ : state) m.h().frames(1);
}
BENCHMARK(BM_MenuFrameCatalogueRefreshedPerMission)->Unit(benchmark::kMicrosecond);

// The floor: the same frame with the missions told of no catalogue.
void BM_MenuFrameNoCatalogueRefresh(benchmark::State& state) {
    Menu m;
    m.misiones().Personajesgameobject = {};
    state.counters["misiones_abiertas"] = m.abiertas();
    for (auto _ : state) m.h().frames(1);
}
BENCHMARK(BM_MenuFrameNoCatalogueRefresh)->Unit(benchmark::kMicrosecond);

// One refresh per open mission as the missions would run them without sharing one
// reading of the record: the cost the frame's single reading saves.
void BM_CatalogueRefreshesEachReadingTheRecord(benchmark::State& state) {
    Menu m;
    const int n = m.abiertas();
    for (auto _ : state)
        for (int i = 0; i < n; ++i) m.catalogo().CompraCompletada();
    state.counters["refrescos"] = n;
}
BENCHMARK(BM_CatalogueRefreshesEachReadingTheRecord)->Unit(benchmark::kMicrosecond);

void BM_CatalogueRefreshesSharingOneReading(benchmark::State& state) {
    Menu m;
    const int n = m.abiertas();
    for (auto _ : state) {
        PlayerData::PasadaDeLectura pasada;
        for (int i = 0; i < n; ++i) m.catalogo().CompraCompletada();
    }
    state.counters["refrescos"] = n;
}
BENCHMARK(BM_CatalogueRefreshesSharingOneReading)->Unit(benchmark::kMicrosecond);

}  // namespace
