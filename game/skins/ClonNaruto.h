#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"

namespace eng {
class Rigidbody;
}
class NarutoSabioHabilidad;
class Player;

// What the sage's two clones share: they live 20 s, or until the character
// touches them. The pillars bounce them by their tag.
class ClonNaruto : public eng::Component {
public:
    static constexpr double kVida = 20;

    float Fuerza = 0;
    eng::TemplateRef ClonePrebs;

    void CloneTiempo(float Tiempo);

    void start() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;

protected:
    explicit ClonNaruto(float fuerza) : Fuerza(fuerza) {}

private:
    eng::Routine Vida();
    void Tocado(eng::Object& o);

    eng::Ref<Player> player;
    eng::Ref<NarutoSabioHabilidad> HabilidadNaruto;
    eng::Ref<eng::Rigidbody> rb;
};
