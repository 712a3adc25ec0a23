/*
 * Bounces the character off pillars and turns the contacts into super jumps. RebotesHabilidad is
 * the stored charge; CalcularUsoHabilidad derives the uses, the limit, the indicators and the
 * button from it, so it must run after every change to the count.
 */
#include "game/skins/ConejoHab.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/skins/Habilidad.h"

PJ_REGISTER_COMPONENT(ConejoHab)

void ConejoHab::declare(eng::Fields<ConejoHab>& f) {
    f.field("SonidoSalto", &ConejoHab::SonidoSalto)
        .field("BotonHab", &ConejoHab::BotonHab)
        .field("FuerzaSalto", &ConejoHab::FuerzaSalto)
        .field("CantidadUsoText", &ConejoHab::CantidadUsoText)
        .field("RebotesHabilidad", &ConejoHab::RebotesHabilidad)
        .field("SaltoIcono1", &ConejoHab::SaltoIcono1)
        .field("SaltoIcono2", &ConejoHab::SaltoIcono2)
        .field("SaltoIcono3", &ConejoHab::SaltoIcono3)
        .method("SuperSalto", &ConejoHab::SuperSalto)
        .method("CalcularUsoHabilidad", &ConejoHab::CalcularUsoHabilidad);
}

void ConejoHab::start() {
    CalcularUsoHabilidad();
    // Whatever count the scene gives, the button and indicators stay off until
    // the first counted contact.
    if (BotonHab) BotonHab->interactable = false;
    rb = getComponent<eng::Rigidbody>();
    // Lets the first contact count even if the scene starts the count above kLimite; otherwise
    // that contact would never reach the recalculation that enables the button.
    LimiteUso = false;
    SaltoIcono1->setActive(false);
    SaltoIcono2->setActive(false);
    SaltoIcono3->setActive(false);
    habilidad::AlPulsar(BotonHab, this, &ConejoHab::SuperSalto);
}

void ConejoHab::onCollisionEnter(const eng::Collision& c) {
    eng::Object& o = c.gameObject();
    if (!o.compareTag("Pilar") && !o.compareTag("Pilar2")) return;
    // Replaces the whole velocity, sideways motion included, so each bounce has the same speed. It
    // happens even when counting has stopped.
    rb->setVelocity(eng::Vec2{0, 1} * fuerza);
    if (!LimiteUso) {
        ++RebotesHabilidad;
        CalcularUsoHabilidad();
    }
}

// Integer division drops the remainder: 17 contacts give 2 uses, and the 18th gives 3 and sets
// LimiteUso.
void ConejoHab::CalcularUsoHabilidad() {
    UsoHab = RebotesHabilidad / kContactosPorUso;
    LimiteUso = RebotesHabilidad > kLimite;
    SaltoIcono1->setActive(RebotesHabilidad > kContactosPorUso - 1);
    SaltoIcono2->setActive(UsoHab > 1);
    SaltoIcono3->setActive(UsoHab > 2);
    if (BotonHab) BotonHab->interactable = UsoHab > 0;
}

void ConejoHab::SuperSalto() {
    if (UsoHab <= 0) return;
    rb->addImpulse(eng::Vec2{0, 1} * FuerzaSalto);
    SonidoSalto->play();
    // Spends six contacts and keeps the rest: from 16, one jump leaves 10, still worth one use.
    // From 18 it leaves 12, which also lets counting resume.
    RebotesHabilidad -= kContactosPorUso;
    --UsoHab;
    CalcularUsoHabilidad();
}
