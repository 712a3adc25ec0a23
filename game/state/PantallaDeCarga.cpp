#include "game/state/PantallaDeCarga.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(PantallaDeCarga)

void PantallaDeCarga::awake() {
    // Every return to the menu passes through here; a run paused before
    // leaving must not leave the loading sequence frozen.
    world().setTimeScale(1);
}

void PantallaDeCarga::CargarDatos() {
    PlayerData::Instance().Load();
    auto& d = PlayerData::Instance();
    PuntoTutorial = d.PuntoPlayerTutorialData;
    Corazones = d.corazones;
    ReboteReales = d.Rebote;
    RebotePanel = d.ReboteEventosData;
    CoinReales = d.CoinData;
}

void PantallaDeCarga::GuardaDatos() {
    auto& d = PlayerData::Instance();
    d.corazones = Corazones;
    d.Rebote = ReboteReales;
    d.ReboteEventosData = RebotePanel;
    d.CoinData = CoinReales;
    d.SaveData();
}

void PantallaDeCarga::start() {
    try {
        CargarDatos();
    } catch (const eng::IoError&) {
        // An unreadable record would otherwise hold the game here at every
        // start: keep the file aside (logged) and go on as for a first start.
        if (!PlayerData::RecoverUnreadableFile()) throw;
        CargarDatos();
    }
    startRoutine(Cargando(), "Cargando");
}

eng::Routine PantallaDeCarga::Cargando() {
    co_await eng::WaitSeconds{1};
    eng::log::info("PlayerData Cargado");
    startRoutine(SegundaCarga(), "SegundaCarga");
}

eng::Routine PantallaDeCarga::SegundaCarga() {
    co_await eng::WaitSeconds{1};
    if (!ProgressText) co_return;
    ProgressText->setText("85%");
    startRoutine(CargarEscena(), "CargarEscena");
}

int PantallaDeCarga::Porcentaje(float progreso) {
    return static_cast<int>(std::lround(std::clamp(progreso / 0.9f, 0.0f, 1.0f) * 100.0f));
}

eng::Routine PantallaDeCarga::CargarEscena() {
    const char* escena = PuntoTutorial >= 1 ? "Jugar" : "Tutorial";
    auto op = world().loadSceneAsync(escena);
    op->allowSceneActivation = false;
    while (!op->isDone) {
        float p = op->progress;
        if (ProgressText) ProgressText->setText(std::to_string(Porcentaje(p)) + "%");
        if (p >= 0.9f) {
            if (ProgressText) ProgressText->setText("100%");
            op->allowSceneActivation = true;
        }
        co_await eng::NextFrame{};
    }
}
