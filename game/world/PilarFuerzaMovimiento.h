#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// A pillar that slides back and forth between two x limits for ever.
class PilarFuerzaMovimiento : public eng::Component {
public:
    float MinX = -41.2661f;
    float MaxX = 1118.495f;
    float Velocidad = 80;           // units per second
    bool MovimientoDerecha = true;  // internal: heading towards +x

    // In the fixed step: the character rides and bounces on it, and a body
    // moved per frame would meet it differently at every frame rate.
    void fixedUpdate() override;
    static void declare(eng::Fields<PilarFuerzaMovimiento>& f);
};
