/*
 * Copies the position of Padre in each late update and zeroes its own rotation; without Padre,
 * nothing changes.
 */
#include "game/player/AireRotationFix.h"

PJ_REGISTER_COMPONENT(AireRotationFix)

void AireRotationFix::declare(eng::Fields<AireRotationFix>& f) { f.field("Padre", &AireRotationFix::Padre); }

void AireRotationFix::lateUpdate() {
    eng::Transform* padre = Padre.tryGet();
    if (!padre) return;
    transform().setPosition(padre->position());
    transform().setRotation(0);
}
