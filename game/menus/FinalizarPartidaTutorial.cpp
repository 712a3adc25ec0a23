/*
 * Ends the tutorial level when the character touches this object. The stage is read from the
 * shared record at start, raised and saved on a touch only while it is still zero or less, and the
 * win panel is shown whether or not anything was saved.
 */
#include "game/menus/FinalizarPartidaTutorial.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(FinalizarPartidaTutorial)

void FinalizarPartidaTutorial::declare(eng::Fields<FinalizarPartidaTutorial>& f) {
    f.field("PanelGanadaTutorial", &FinalizarPartidaTutorial::PanelGanadaTutorial)
        .field("PuntoTutorial", &FinalizarPartidaTutorial::PuntoTutorial)
        .method("CargarDatos", &FinalizarPartidaTutorial::CargarDatos)
        .method("GuardarDatos", &FinalizarPartidaTutorial::GuardarDatos);
}

void FinalizarPartidaTutorial::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    PuntoTutorial = d.PuntoPlayerTutorialData;
}

void FinalizarPartidaTutorial::GuardarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.PuntoPlayerTutorialData = PuntoTutorial;
    d.SaveData();
    eng::log::info("Punto Guardados");
}

void FinalizarPartidaTutorial::start() {
    CargarDatos();
    // Hidden here so that only a collision brings it up.
    PanelGanadaTutorial->setActive(false);
}

void FinalizarPartidaTutorial::onCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject().compareTag("Player")) return;
    // A stage of 0 becomes 1 and is saved; a second touch finds 1 and skips the save, and a later
    // stage such as 2 is never lowered.
    if (PuntoTutorial <= 0) {
        PuntoTutorial += 1;
        // The save writes the whole record: without the character's own counts of this
        // climb, the won panel's banking would read the start's zeroes and lose them.
        if (Player* p = c.gameObject().getComponent<Player>()) p->EscribirCopias();
        GuardarDatos();
    }
    PanelGanadaTutorial->setActive(true);
}
