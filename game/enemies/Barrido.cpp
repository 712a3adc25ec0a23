#include "game/enemies/Barrido.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/AssetLibrary.h"

uint32_t Barrido::Capas(eng::Component& c, std::initializer_list<const char*> nombres) {
    uint32_t bits = 0;
    for (const char* n : nombres) {
        int capa = c.world().assets().layerIndex(n);
        if (capa >= 0 && capa < 32) bits |= 1u << capa;
    }
    return bits;
}

eng::Vec3 Barrido::Avanzar(eng::Component& disparo, eng::Vec3 paso, float radio, uint32_t capas) {
    const eng::Vec3 desde = disparo.transform().position();
    if (esperando_) {
        if (disparo.time().fixedMicros == pasoFisico_) return desde;
        esperando_ = false;
    }
    const float largo = paso.xy().length();
    if (largo <= radio || capas == 0) return desde + paso;
    const eng::Vec2 hasta = desde.xy() + paso.xy();
    // TEMP until the engine's circle cast lands: overlaps sampled along the way.
    const int muestras = static_cast<int>(largo / radio) + 1;
    float fraccion = -1;
    for (int i = 1; i <= muestras && fraccion < 0; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(muestras);
        if (!disparo.world().physics().overlapCircleAll(desde.xy() + (hasta - desde.xy()) * f, radio, capas).empty())
            fraccion = f;
    }
    if (fraccion < 0) return desde + paso;
    const float dentro = fraccion;
    esperando_ = true;
    pasoFisico_ = disparo.time().fixedMicros;
    return desde + paso * dentro;
}
