#pragma once
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

// The spinning ball: hurts the character that bumps into it; the player's shots
// and thrown stars kill it. Its spin is the scene's.
class EnemigoBolaGiratoria : public RetiroDiferido {
public:
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<EnemigoBolaGiratoria>&) {}

private:
    void GuardarDatos();
};
