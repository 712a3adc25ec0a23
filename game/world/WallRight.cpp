/*
 * Declares the shared follower fields only, so scene data cannot set `Player`.
 */
#include "game/world/WallRight.h"

PJ_REGISTER_COMPONENT(WallRight)

void WallRight::declare(eng::Fields<WallRight>& f) {
    declareBase(f);
}
