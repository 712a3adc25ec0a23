#pragma once
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class AudioSource;
}

// The descending enemy: slams whatever character or enemy body enters it straight
// down. Its component does not move it.
class EnemigoBajada : public RetiroDiferido {
public:
    float fuerza = 12;  // slam speed; a constant of the class, not a scene field
    eng::Ref<eng::AudioSource> SonidoBajada;

    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<EnemigoBajada>& f);

private:
    void GuardarDatos();
};
