#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

class Player;

// The portal's homing shot: flies at its target for at most 5 s and gives the
// character a point of experience when it goes, whether it hit or not.
class DisparosItachi : public RetiroDiferido {
public:
    static constexpr double kVida = 5;

    eng::Ref<eng::Transform> objetivo;
    float Velocidad = 800;

    void SetObjectivos(eng::Transform* enemigo, float velocidadDisparos);
    void TiempoDestruir(float Tiempo);

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onDestroy() override;
    static void declare(eng::Fields<DisparosItachi>& f);

private:
    eng::Routine Vida();
    eng::Ref<Player> player;
};
