/*
 * Copies the saved tutorial stage from PlayerData in awake, so that start can test it. A stage of
 * 0 or less loads the Tutorial scene, and any positive one leaves the player where they are.
 * Inside the tutorial's own scenes the component logs a warning instead of loading.
 */
#include "game/menus/VerificarTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(VerificarTutorial)

void VerificarTutorial::declare(eng::Fields<VerificarTutorial>& f) {
    f.field("PuntoVerificarTutorial", &VerificarTutorial::PuntoVerificarTutorial)
        .method("CargarDatos", &VerificarTutorial::CargarDatos);
}

void VerificarTutorial::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    PuntoVerificarTutorial = d.PuntoPlayerTutorialData;
}

bool VerificarTutorial::PuedeDesviar(std::string_view escena) { return escena != "Tutorial" && escena != "T1"; }

void VerificarTutorial::awake() { CargarDatos(); }

void VerificarTutorial::start() {
    if (PuntoVerificarTutorial > 0) return;
    const std::string escena = world().activeScene();
    if (!PuedeDesviar(escena)) {
        eng::log::warning("VerificarTutorial en '" + escena + "' no hace nada: la escena ya es del tutorial");
        return;
    }
    world().loadScene("Tutorial");
}
