#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/Barrido.h"
#include "game/enemies/RetiroDiferido.h"

class Player;

// A star's homing shot: chases the nearest enemy and grants the character a point
// of experience when it is gone, whether it hit or ran out of time.
class Disparo : public RetiroDiferido {
public:
    static constexpr double kVida = 15;

    float velocidad = 10;  // units per second
    eng::Ref<eng::Transform> objetivo;
    eng::Ref<Player> player;

    eng::Transform* BuscarEnemigoMasCercano() const;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onDestroy() override;
    static void declare(eng::Fields<Disparo>& f);

private:
    eng::Routine DestruirBala();
    Barrido barrido_;
    float radio_ = 0;
    uint32_t capas_ = 0;
};
