#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// A marker on the turret's lasers; no behaviour of its own.
class EnemigoLaser : public eng::Component {
public:
    static void declare(eng::Fields<EnemigoLaser>&) {}
};
