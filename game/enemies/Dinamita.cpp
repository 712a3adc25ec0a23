/*
 * Turns a touch into one radial blast. Both contact callbacks filter by tag and end in Explosion,
 * which is also registered by name; it pushes the bodies in range outward, then retires the
 * dynamite and plays its sound detached.
 */
#include "game/enemies/Dinamita.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

PJ_REGISTER_COMPONENT(Dinamita)

void Dinamita::declare(eng::Fields<Dinamita>& f) {
    f.field("RangoDeDaño", &Dinamita::RangoDeDaño)
        .field("fuerzaExplocion", &Dinamita::fuerzaExplocion)
        .field("ExplodionSonido", &Dinamita::ExplodionSonido)
        .method("Explosion", &Dinamita::Explosion);
}

void Dinamita::onCollisionEnter(const eng::Collision& c) {
    const eng::Object& o = c.gameObject();
    if (o.compareTag("BolaEnemigo") || o.compareTag("Player") || o.compareTag("Disparos")) Explosion();
}

// Player shots fly as triggers: without this they would pass the dynamite untouched.
void Dinamita::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Disparos")) Explosion();
}

void Dinamita::Explosion() {
    if (Retirado()) return;  // one blast, however many touches arrive together
    const eng::Vec2 centro = transform().position().xy();
    std::vector<eng::Rigidbody*> empujados;
    for (eng::Collider* c : world().physics().overlapCircleAll(centro, RangoDeDaño)) {
        eng::Rigidbody* rb = c->attachedRigidbody();
        if (!rb || &rb->object() == &object()) continue;
        // The query returns colliders, so a body with several of them would otherwise be pushed
        // once for each.
        if (std::find(empujados.begin(), empujados.end(), rb) != empujados.end()) continue;
        empujados.push_back(rb);
        const eng::Vec2 d = rb->object().transform().position().xy() - centro;
        const float largo = d.length();
        if (largo <= 1e-5f) continue;
        // Strongest at the centre, nothing at the edge: finite for every body in range.
        const float caida = std::max(0.0f, 1 - largo / RangoDeDaño);
        // With radius 4 and force 100, a body 1 unit away gets 100 * (1 - 1/4) = 75. A wide
        // collider can reach into the circle while its body's position lies outside; the clamp
        // then gives 0 instead of a pull inward.
        rb->addForce(d / largo * (fuerzaExplocion * caida));
    }
    Retirar();
    if (ExplodionSonido) ExplodionSonido->playDetached();
}
