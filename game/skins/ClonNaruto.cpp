#include "game/skins/ClonNaruto.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/skins/NarutoSabioHabilidad.h"

void ClonNaruto::start() {
    rb = getComponent<eng::Rigidbody>();
    HabilidadNaruto = world().findObjectOfType<NarutoSabioHabilidad>();
    CloneTiempo(static_cast<float>(kVida));
}

// The lifetime is fixed whatever the caller passes.
void ClonNaruto::CloneTiempo(float) { startRoutine(Vida(), "CloneTiempo"); }

eng::Routine ClonNaruto::Vida() {
    co_await eng::WaitSeconds{kVida};
    world().destroy(object());
}

void ClonNaruto::Tocado(eng::Object& o) {
    if (!o.compareTag("Player") || object().destroyed()) return;
    // The push the clone gives itself is undone by its removal at the end of the frame.
    if (eng::Rigidbody* cuerpo = rb.tryGet()) cuerpo->setVelocity(cuerpo->velocity() * Fuerza);
    world().destroy(object());
}

void ClonNaruto::onCollisionEnter(const eng::Collision& c) { Tocado(c.gameObject()); }
void ClonNaruto::onTriggerEnter(eng::Collider& other) { Tocado(other.object()); }
