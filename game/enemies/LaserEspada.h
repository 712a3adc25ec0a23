#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/core/Component.h"

namespace eng {
class ParticleSystem;
}

// The laser turret: a laser from its template every 3 s, and a glow at the spawn point.
class LaserEspada : public eng::Component {
public:
    static constexpr double kIntervalo = 3;

    eng::TemplateRef LazerPrefb;
    eng::Ref<eng::Transform> SpawnPoint;
    eng::Ref<eng::ParticleSystem> Brillo;  // after the start, the turret's own copy

    void start() override;
    void update() override;
    static void declare(eng::Fields<LaserEspada>& f);

private:
    void DisparoLaser();
    eng::Routine TiempoDisparo(float Tiempo);
};
