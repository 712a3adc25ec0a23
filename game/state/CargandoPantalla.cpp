/*
 * Starts an asynchronous scene load, shows the overlay, then copies the load's progress into
 * progreso_ once per frame until it is done.
 */
#include "game/state/CargandoPantalla.h"

#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(CargandoPantalla)

void CargandoPantalla::CargandoEscenas(int NivelEscena) { startRoutine(Cargar(NivelEscena), "Cargar"); }

eng::Routine CargandoPantalla::Cargar(int nivel) {
    auto op = world().loadSceneAsync(nivel);
    LoadingScreen->setActive(true);
    while (!op->isDone) {
        progreso_ = op->progress;
        co_await eng::NextFrame{};
    }
}
