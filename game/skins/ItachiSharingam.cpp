#include "game/skins/ItachiSharingam.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemigoComun.h"
#include "game/enemies/ImanEnemigo.h"
#include "game/skins/Habilidad.h"
#include "game/world/MapaManager.h"

PJ_REGISTER_COMPONENT(ItachiSharingam)

void ItachiSharingam::declare(eng::Fields<ItachiSharingam>& f) {
    f.field("ItachiIcono", &ItachiSharingam::ItachiIcono)
        .field("Agujero", &ItachiSharingam::Agujero)
        .field("TeletransportarSonido", &ItachiSharingam::TeletransportarSonido)
        .field("BotonHab", &ItachiSharingam::BotonHab)
        .field("VelocidadTeletransportacion", &ItachiSharingam::VelocidadTeletransportacion)
        .method("Teletransporte", &ItachiSharingam::Teletransporte)
        .method("MoverArriba", &ItachiSharingam::MoverArriba);
}

void ItachiSharingam::start() {
    rb = getComponent<eng::Rigidbody>();
    ItachiIcono->object().setActive(false);
    UsoHab = CantidadUso;
    habilidad::AlPulsar(BotonHab, this, &ItachiSharingam::Teletransporte);
}

void ItachiSharingam::update() {
    if (Agujero) ItachiIcono->object().setActive(true);
}

void ItachiSharingam::Teletransporte() {
    if (UsoHab != 1) return;
    transform().setPosition(transform().position() + eng::Vec3{0, kSubidaTeletransporte, 0});
    rb->setVelocity({0, 0});
    TeletransportarSonido->play();
    UsoHab -= 1;
    world().instantiate(Agujero, transform().position(), 0.0f);
}

// The escape is a fixed 300 units whatever the caller passes. The run world is told,
// so its stack, view and walls meet the character there and its height counts only
// what was climbed.
void ItachiSharingam::MoverArriba(float) {
    const eng::Vec3 arriba{0, kSubidaEscape, 0};
    transform().setPosition(transform().position() + arriba);
    rb->setVelocity({0, 0});
    LlevarAcompanantes(arriba);
    if (MapaManager* mapa = world().findObjectOfType<MapaManager>()) mapa->SubidaSinEscalar(kSubidaEscape);
}

// What keeps the character company keeps its place about it: left 300 below it would
// only wait for the clean-up. The Poke ball keeps its own place about its target.
void ItachiSharingam::LlevarAcompanantes(eng::Vec3 arriba) {
    for (const char* tag : {"Estrella", "Clone", "CloneAbajo"})
        for (eng::Object* o : world().findObjectsWithTag(tag)) o->transform().translate(arriba);
    // A magnet hovering over this character, with the ball it holds. Out of the group it
    // was placed with, whose copy stays behind, it is cleared with the pickups.
    for (ImanEnemigo* iman : world().findObjectsOfType<ImanEnemigo>()) {
        if (iman->PlayerObjetivo.tryGet() != &transform()) continue;
        eng::Transform& t = iman->transform();
        if (t.parent()) {
            t.setParent(nullptr, true);
            EnemigoComun::LimpiarConLaPila(world(), iman->object());
        }
        t.translate(arriba);
    }
}

void ItachiSharingam::onCollisionEnter(const eng::Collision& c) {
    eng::Object& o = c.gameObject();
    if (o.compareTag("Pilar") || o.compareTag("Pilar2")) UsoHab = CantidadUso;
    if (o.compareTag("BolaEnemigo")) MoverArriba(kSubidaEscape);
}

void ItachiSharingam::onTriggerEnter(eng::Collider& other) {
    eng::Object& o = other.object();
    if (o.compareTag("Pilar") || o.compareTag("Pilar2")) UsoHab = CantidadUso;
    if (o.compareTag("BolaEnemigo") || o.compareTag("Puya") || o.compareTag("EnemigoDisparos") ||
        o.compareTag("GiroBola"))
        MoverArriba(kSubidaEscape);
}
