#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
}

// Plays its object's bounce sound when the character hits it.
class SonidoRebotePilar : public eng::Component {
public:
    eng::Ref<eng::AudioSource> ReboteSonido;

    void start() override;
    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<SonidoRebotePilar>&) {}
};
