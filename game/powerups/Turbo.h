#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
class Rigidbody;
}  // namespace eng
class Player;

// A pad that launches the character straight up each time it passes through, faster
// with the turbo's upgrade level; from level 3 it also gives a shield.
class Turbo : public eng::Component {
public:
    static constexpr float fuerza = 13;  // base launch speed
    static constexpr double kTiempoVueltaA4 = 10;

    eng::Ref<Player> player;
    eng::Ref<eng::AudioSource> TurboSound;
    std::vector<eng::Ref<eng::Object>> Coins;  // placed with the pad, on their own from its start
    int NivelTurbo = 0;

    void CargarDatos();
    void ActualizarNivelTurbo();
    eng::Routine llevarPuntoA4(float Tiempo);

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    static void declare(eng::Fields<Turbo>& f);

private:
    eng::Ref<eng::Rigidbody> rb;  // the body launched last
};
