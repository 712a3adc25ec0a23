#pragma once
#include "engine/core/Component.h"
#include "game/enemies/RetiroDiferido.h"
#include "engine/scene/TypeRegistry.h"

class Player;

// Marceano's shot: flies along its own up direction and goes after 5 s, or at
// once on meeting an enemy. The enemy reacts to the shot's tag by itself, in the
// same contact, so the shot goes at the end of the frame rather than at once.
class DisparosMar : public RetiroDiferido {
public:
    static constexpr double kVida = 5;
    float Velocidad = 400;

    void TiempoDisparo(float Tiempo);
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<DisparosMar>& f);

private:
    eng::Routine Vida();
    eng::Ref<Player> player;
};
