#pragma once
#include "game/world/SeguidorDeAltura.h"

// The backdrop of the climb.
class PortalAmbiente : public SeguidorDeAltura {
public:
    static void declare(eng::Fields<PortalAmbiente>& f);
};
