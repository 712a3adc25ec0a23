/*
 * Fires a laser at the start and then every 3 s: DisparoLaser spawns one and starts TiempoDisparo,
 * which waits and calls DisparoLaser again. The glow runs apart from that cycle, as a copy that
 * update moves to SpawnPoint each frame.
 */
#include "game/enemies/LaserEspada.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

PJ_REGISTER_COMPONENT(LaserEspada)

void LaserEspada::declare(eng::Fields<LaserEspada>& f) {
    f.field("LazerPrefb", &LaserEspada::LazerPrefb)
        .field("SpawnPoint", &LaserEspada::SpawnPoint)
        .field("Brillo", &LaserEspada::Brillo);
}

void LaserEspada::start() {
    DisparoLaser();
    if (Brillo) {
        eng::Object& copia = world().instantiate(Brillo->object(), transform().position(), 0.0f);
        copia.setActive(true);
        Brillo = copia.getComponent<eng::ParticleSystem>();
        copia.transform().setPosition({0, 0, 100});
        copia.transform().setParent(&object(), true);
        copia.transform().setLocalScale({-0.5271607f, -0.3142228f, -0.036355413f});
        if (Brillo) Brillo->play();
    }
}

void LaserEspada::update() {
    if (Brillo && SpawnPoint) Brillo->transform().setPosition(SpawnPoint->position());
}

void LaserEspada::DisparoLaser() {
    // With the template or the spawn point missing this returns before the routine is started, so
    // the cycle ends here.
    if (!LazerPrefb || !SpawnPoint) return;
    world().instantiate(LazerPrefb, SpawnPoint->position(), SpawnPoint->rotation());
    startRoutine(TiempoDisparo(0), "TiempoDisparo");
}

eng::Routine LaserEspada::TiempoDisparo(float) {
    co_await eng::WaitSeconds{kIntervalo};
    DisparoLaser();
}
