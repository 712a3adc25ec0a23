#pragma once
#include <cstdint>
#include <initializer_list>

#include "engine/core/Math.h"

namespace eng {
class Component;
}

// Moves a shot that is driven by its transform without letting it jump over what
// it should hit. A step longer than the shot's radius is swept with a circle cast
// over the target layers; when something is in the way the shot stops touching
// it and holds there until a physics step has reported the contact.
class Barrido {
public:
    // Where the shot ends this frame on its way from its position by `paso`.
    eng::Vec3 Avanzar(eng::Component& disparo, eng::Vec3 paso, float radio, uint32_t capas);
    // The layer bits of the named layers, from the project's layer list.
    static uint32_t Capas(eng::Component& c, std::initializer_list<const char*> nombres);

private:
    bool esperando_ = false;
    int64_t pasoFisico_ = 0;  // fixed-step time when the shot stopped
};
