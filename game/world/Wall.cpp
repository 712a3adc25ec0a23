/*
 * Declares the shared follower fields and `Player`, which scene data may set.
 */
#include "game/world/Wall.h"

PJ_REGISTER_COMPONENT(Wall)

void Wall::declare(eng::Fields<Wall>& f) {
    declareBase(f);
    f.field("Player", &SeguidorDeAltura::Player);
}
