#pragma once
#include "game/world/SeguidorDeAltura.h"

// The left wall of the climb.
class Wall : public SeguidorDeAltura {
public:
    static void declare(eng::Fields<Wall>& f);
};
