#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Animator;
class AudioSource;
class Rigidbody;
}  // namespace eng

// A trampoline: bounces the character up, with its squash animation and sound.
class Trampolin : public eng::Component {
public:
    static constexpr float kFuerza = 10;
    float fuerza = kFuerza;  // a constant of the class, not a scene field
    eng::Ref<eng::AudioSource> ReboteSound;  // required
    eng::Ref<eng::Animator> RebotePlayer;    // its own animator, taken at the first frame
    eng::Ref<eng::Rigidbody> rb;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<Trampolin>& f);

private:
    eng::Routine VolverANormal();
};
