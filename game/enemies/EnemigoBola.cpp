/*
 * Handles two kinds of contact: a solid bump hurts and pushes the character, while a trigger entry
 * either kills the ball through Morir or deals damage alone, with no effect, sound or push.
 */
#include "game/enemies/EnemigoBola.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(EnemigoBola)

void EnemigoBola::declare(eng::Fields<EnemigoBola>& f) {
    f.field("DañoSonido", &EnemigoBola::DañoSonido)
        .field("GolpePlayer", &EnemigoBola::GolpePlayer)
        .field("BolaMuerte", &EnemigoBola::BolaMuerte);
}

void EnemigoBola::onCollisionEnter(const eng::Collision& c) {
    if (Retirado() || !c.gameObject().compareTag("Player")) return;
    eng::Object& tocado = c.gameObject();
    EnemigoComun::Dano(tocado);
    EnemigoComun::Efecto(world(), GolpePlayer, transform().position());
    if (DañoSonido) DañoSonido->play();
    // The damage call carries no direction, so the knock-back is a separate call measured from the
    // ball's position.
    EnemigoComun::Empuje(tocado, transform().position());
}

void EnemigoBola::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    eng::Object& o = other.object();
    if (o.compareTag("Disparos") || o.compareTag("Shuriken")) Morir();
    else if (o.compareTag("Player")) EnemigoComun::Dano(o);
}

// The death effect is placed from the ball's own transform, so it comes before the ball is
// retired.
void EnemigoBola::Morir() {
    EnemigoComun::Efecto(world(), BolaMuerte, transform().position());
    EnemigoComun::RegistrarBaja(world());
    Retirar();
}
