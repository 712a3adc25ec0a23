#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Scene data of an older green ball; no behaviour reads it.
class BolaVerde : public eng::Component {
public:
    float Velocidad = 30;
    eng::Ref<eng::Object> PilarVerde;
    static void declare(eng::Fields<BolaVerde>& f);
};
