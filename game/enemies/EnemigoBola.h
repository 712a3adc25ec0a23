#pragma once
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class AudioSource;
}

// The ball enemy: hurts and pushes the character that bumps into it; dies to the
// player's shots and thrown stars with a death effect.
class EnemigoBola : public RetiroDiferido {
public:
    eng::Ref<eng::AudioSource> DañoSonido;
    eng::TemplateRef GolpePlayer;  // optional hit effect
    eng::TemplateRef BolaMuerte;   // optional death effect

    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<EnemigoBola>& f);

private:
    void Morir();
};
