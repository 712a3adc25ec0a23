#include "game/skins/DisparosMar.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(DisparosMar)

void DisparosMar::declare(eng::Fields<DisparosMar>& f) { f.field("Velocidad", &DisparosMar::Velocidad); }

void DisparosMar::start() {
    TiempoDisparo(static_cast<float>(kVida));
    if (!player) player = world().findObjectOfType<Player>();
}

// The lifetime is fixed whatever the caller passes.
void DisparosMar::TiempoDisparo(float) { startRoutine(Vida(), "TiempoDisparo"); }

eng::Routine DisparosMar::Vida() {
    co_await eng::WaitSeconds{kVida};
    world().destroy(object());
}

// Flown on the fixed step, as every weapon: the step it meets an enemy in hangs on no frame rate.
void DisparosMar::fixedUpdate() {
    if (Retirado()) return;
    const eng::Vec3 arriba = eng::rotateAround({0, 1, 0}, {0, 0, 0}, transform().rotation());
    transform().setPosition(transform().position() + arriba * (Velocidad * time().fixedDeltaTime));
}

void DisparosMar::onTriggerEnter(eng::Collider& other) {
    eng::Object& o = other.object();
    if (Retirado()) return;
    if (o.compareTag("Enemigo") || o.compareTag("Enemigos") || o.compareTag("Dinamita")) Retirar();
}
