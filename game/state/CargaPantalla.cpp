#include "game/state/CargaPantalla.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(CargaPantalla)

void CargaPantalla::CargaEscena(std::string) {
    world().loadScene("PantallaDeCarga");
    // Ends with this object when the scene is replaced, unless the scene data
    // keeps the object alive across loads.
    startRoutine(CargarMenu(), "CargarMenu");
}

eng::Routine CargaPantalla::CargarMenu() {
    eng::log::info("Cargando la escena");
    co_await eng::WaitSeconds{0.1};
    auto op = world().loadSceneAsync(1);
    co_await eng::WaitUntil{[op] { return op->isDone; }};
}
