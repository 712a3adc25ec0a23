/*
 * Registers the clone component and its scene fields, of which Fuerza and ClonePrebs are
 * inherited.
 */
#include "game/skins/NarutoClonAbajo.h"

PJ_REGISTER_COMPONENT(NarutoClonAbajo)

void NarutoClonAbajo::declare(eng::Fields<NarutoClonAbajo>& f) {
    f.field("VelocidadMovimiento", &NarutoClonAbajo::VelocidadMovimiento)
        .field("Fuerza", &NarutoClonAbajo::Fuerza)
        .field("ClonePrebs", &NarutoClonAbajo::ClonePrebs);
}
