/*
 * Contact with the player pauses the scene behind the panel; PanelBotonNivel, registered by name,
 * lifts the pause and leaves.
 */
#include "game/world/FinalizarPartida.h"

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/levels/Controladordeescenas.h"

PJ_REGISTER_COMPONENT(FinalizarPartida)

void FinalizarPartida::awake() {
    if (eng::Object* control = world().find("ControlNiveles")) Niveles = control->getComponent<Controladordeescenas>();
}

// Returns the value from before the call: false first, then true while tocada stays set.
bool FinalizarPartida::HaSidoTocada() {
    const bool antes = tocada;
    tocada = true;
    return antes;
}

void FinalizarPartida::onCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject().compareTag("Player")) return;
    PanelGanada->setActive(true);
    world().setTimeScale(0);
    Niveles->DesbloquearNivel();
}

void FinalizarPartida::PanelBotonNivel(std::string) {
    // Undoes the zero scale set on contact.
    world().setTimeScale(1);
    world().loadScene(2);
    PanelGanada->setActive(false);
}
