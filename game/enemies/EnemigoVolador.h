#pragma once
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class AudioSource;
}

// The flying enemy: fires a shot from its firing point every 8 s. The player's
// shots and thrown stars kill it; a pillar takes it away uncounted.
class EnemigoVolador : public RetiroDiferido {
public:
    static constexpr double kIntervaloDisparo = 8;

    eng::TemplateRef DisparosBola;            // the shot (carries DisparoEnemigoVolador)
    eng::Ref<eng::Transform> PuntoDisparo;    // position and rotation of each new shot
    std::vector<eng::Ref<eng::Object>> players;
    eng::Ref<eng::AudioSource> SonidoDisparo;  // the own object's
    float DistanciaMax = 5;
    float DistanciaMin = 2;

    void GenerarDisparo();
    eng::Routine DisparosContinuos(float Tiempo);

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<EnemigoVolador>& f);

private:
    void GuardarDatos();
};
