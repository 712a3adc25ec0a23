#pragma once
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/Barrido.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class AudioSource;
}

// An enemy shot: flies along its own up axis, pushes the character it touches
// and vanishes, or vanishes 5 s after it was fired. The hit itself is taken on
// the character's side (tag "EnemigoDisparos").
class DisparoEnemigoVolador : public RetiroDiferido {
public:
    static constexpr double kVida = 5;

    float Velocidad = 400;  // units per second; scenes give the speed their world needs
    std::vector<eng::Ref<eng::Object>> players;
    eng::Ref<eng::AudioSource> DisparoSonidos;  // the own object's
    float DistanciaMax = 10;
    float DistanciaMin = 2;
    eng::TemplateRef GolpePArticulas;  // optional hit effect

    eng::Routine TiempoDisparo(float Tiempo);

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<DisparoEnemigoVolador>& f);

private:
    Barrido barrido_;
    eng::Vec3 arriba_{0, 1, 0};  // the up axis at rotation giroArriba_
    float giroArriba_ = 0;
    bool arribaListo_ = false;
    float radio_ = 0;
    uint32_t capas_ = 0;
};
