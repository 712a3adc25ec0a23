#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class AudioSource;
}
class Player;

// The red ninja's thrown star: rises straight up spinning for 5 s, and gives the
// character a point of experience when it goes, whether it hit or not.
class Shuriken : public RetiroDiferido {
public:
    static constexpr double kVida = 5;

    float VelocidadRotacion = 700;    // degrees per second
    float VelocidadMovimiento = 600;  // units per second, straight up
    float RadioSonido = 5;
    std::vector<eng::Ref<eng::Transform>> Players;
    std::string TagPlayers = "Player";
    eng::Ref<eng::AudioSource> SonidoGiro;

    void ShurikenTiempo(float Tiempo);

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onDestroy() override;
    static void declare(eng::Fields<Shuriken>& f);

private:
    eng::Routine Vida();
    eng::Ref<Player> player;
};
