#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// A marker on ball enemies that sit on platforms; no behaviour of its own.
class BolaEnemigoPlataforma : public eng::Component {
public:
    static void declare(eng::Fields<BolaEnemigoPlataforma>&) {}
};
