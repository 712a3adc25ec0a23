/*
 * Turns a collision with a pillar tagged "Pilar" into a sound and a new shot.
 */
#include "game/skins/MarceanoHab.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"

PJ_REGISTER_COMPONENT(MarceanoHab)

void MarceanoHab::declare(eng::Fields<MarceanoHab>& f) {
    f.field("DisparosBola", &MarceanoHab::DisparosBola)
        .field("PuntoDisparo", &MarceanoHab::PuntoDisparo)
        .field("SonidoDisparo", &MarceanoHab::SonidoDisparo)
        .method("GenerarDisparo", &MarceanoHab::GenerarDisparo);
}

void MarceanoHab::onCollisionEnter(const eng::Collision& c) {
    // The yellow "Pilar2" pillars do not fire.
    if (c.gameObject().compareTag("Pilar")) GenerarDisparo();
}

// Also registered by name, so it can run without a collision. Position and rotation both come from
// PuntoDisparo, so turning that point turns the shot.
void MarceanoHab::GenerarDisparo() {
    SonidoDisparo->play();
    world().instantiate(DisparosBola, PuntoDisparo->position(), PuntoDisparo->rotation());
}
