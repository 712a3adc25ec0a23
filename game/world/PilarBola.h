#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
}

// The ball pillar: sounds on anything that hits it, throws the character up.
class PilarBola : public eng::Component {
public:
    static constexpr float kFuerza = 700;
    float fuerza = kFuerza;  // a constant of the class, not a scene field
    eng::Ref<eng::AudioSource> RebotePilarBola;  // required

    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<PilarBola>& f);
};
