#pragma once
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
class Button;
class Rigidbody;
}  // namespace eng

// The sage's ability: every pillar landing sends up a rasenshuriken and earns a
// clone charge; the button spends it on a clone jump (stop, a push up, a clone
// below), and falling onto that clone gives a stronger push.
class NarutoSabioHabilidad : public eng::Component {
public:
    float SaltoNormal = 400;           // impulse of the clone jump
    float ImpulsoDelCloneAbajo = 600;  // impulse off the clone below
    eng::Ref<eng::Object> SalidaClones;
    eng::TemplateRef RasenShurikenPrefabs;
    eng::TemplateRef ClonAbajoPrefs;
    eng::Ref<eng::Object> SalidaClonAbajo;
    eng::Ref<eng::Button> ButtonLanzarClone;
    eng::Ref<eng::AudioSource> SaltoClone;
    eng::Ref<eng::AudioSource> SaltoNormalSonido;
    eng::Ref<eng::AudioSource> SonidoRasenShuriken;

    void ClonAbajo();
    int cargas() const { return CantidaDeClon; }

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<NarutoSabioHabilidad>& f);

private:
    void LanzarRasenShuriken();

    eng::Ref<eng::Rigidbody> rb;
    bool LanzarClon = false;
    int CantidaDeClon = 0;
};
