#pragma once
#include "game/world/SeguidorDeAltura.h"

// The right wall of the climb; it always finds the character itself.
class WallRight : public SeguidorDeAltura {
public:
    static void declare(eng::Fields<WallRight>& f);
};
