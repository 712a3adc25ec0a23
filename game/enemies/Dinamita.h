#pragma once
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class AudioSource;
}

// The dynamite: blows up when the character, a ball enemy or a player shot
// touches it, throwing the bodies around it, and is gone.
class Dinamita : public RetiroDiferido {
public:
    float RangoDeDaño = 0;      // blast radius
    float fuerzaExplocion = 0;  // force on a body at the centre; none at the edge
    eng::Ref<eng::AudioSource> ExplodionSonido;

    void Explosion();

    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<Dinamita>& f);
};
