#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

class Player;

// The sage's slow rising, spinning star: gone after 5 s, or at an enemy, where
// it leaves a copy of its template behind.
class Rasenshuriken1 : public RetiroDiferido {
public:
    static constexpr double kVida = 5;

    eng::TemplateRef ClonePrbs;

    void ShurikenTiempo(float Tiempo);

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<Rasenshuriken1>& f);

private:
    eng::Routine Vida();
    void Golpe(eng::Object& o);

    float VelocidadSubida = 7;    // units per second, straight up
    float VelocidadRotacion = 3;  // degrees per second
    eng::Ref<Player> player;
};
