#pragma once
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

// The green ball: once the character touches it, it flies to its green pillar and
// takes the pillar away with it.
class BolaYPilarVerde : public RetiroDiferido {
public:
    eng::Ref<eng::Transform> PilarVerde;
    float Velocidad = 50;  // units per second
    bool seguir = false;

    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<BolaYPilarVerde>& f);
};
