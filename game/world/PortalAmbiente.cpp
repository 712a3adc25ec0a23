/*
 * Declares the shared follower fields and `Player`, which scene data may set.
 */
#include "game/world/PortalAmbiente.h"

PJ_REGISTER_COMPONENT(PortalAmbiente)

void PortalAmbiente::declare(eng::Fields<PortalAmbiente>& f) {
    declareBase(f);
    f.field("Player", &SeguidorDeAltura::Player);
}
