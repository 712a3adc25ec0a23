#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
}

// Plays its object's bounce sound when the character, a pillar or a barrier hits it.
class SonidoEnemigoRebote : public eng::Component {
public:
    eng::Ref<eng::AudioSource> ReboteSonido;

    void start() override;
    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<SonidoEnemigoRebote>&) {}
};
