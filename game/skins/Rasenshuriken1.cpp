#include "game/skins/Rasenshuriken1.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(Rasenshuriken1)

void Rasenshuriken1::declare(eng::Fields<Rasenshuriken1>& f) { f.field("ClonePrbs", &Rasenshuriken1::ClonePrbs); }

void Rasenshuriken1::start() {
    ShurikenTiempo(static_cast<float>(kVida));
    player = world().findObjectOfType<Player>();
}

// The lifetime is fixed whatever the caller passes.
void Rasenshuriken1::ShurikenTiempo(float) { startRoutine(Vida(), "ShurikenTiempo"); }

eng::Routine Rasenshuriken1::Vida() {
    co_await eng::WaitSeconds{kVida};
    world().destroy(object());
}

// Flown on the fixed step, as every weapon: the step it meets an enemy in hangs on no frame rate.
void Rasenshuriken1::fixedUpdate() {
    if (Retirado()) return;
    const float dt = time().fixedDeltaTime;
    transform().setRotation(transform().rotation() + VelocidadRotacion * dt);
    transform().setPosition(transform().position() + eng::Vec3{0, VelocidadSubida * dt, 0});
}

void Rasenshuriken1::Golpe(eng::Object& o) {
    if (Retirado() || !(o.compareTag("Enemigo") || o.compareTag("Enemigos"))) return;
    Retirar();
    if (!world().tearingDown()) world().instantiate(ClonePrbs, transform().position(), 0.0f);
}

void Rasenshuriken1::onTriggerEnter(eng::Collider& other) { Golpe(other.object()); }
void Rasenshuriken1::onCollisionEnter(const eng::Collision& c) { Golpe(c.gameObject()); }
