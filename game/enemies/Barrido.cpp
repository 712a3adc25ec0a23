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
    // What the shot already overlaps has been met: a fire it flies through does not
    // hold it back at every step.
    auto golpe = disparo.world().physics().circleCast(desde.xy(), hasta, radio, capas, true, false);
    if (!golpe) return desde + paso;
    // Half a radius into the thing hit, so the next physics step finds them overlapping.
    const float dentro = std::min(1.0f, golpe->fraction + 0.5f * radio / largo);
    esperando_ = true;
    pasoFisico_ = disparo.time().fixedMicros;
    return desde + paso * dentro;
}
