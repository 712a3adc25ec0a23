#include "game/skins/PokeBallHabilidad.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(PokeBallHabilidad)

void PokeBallHabilidad::declare(eng::Fields<PokeBallHabilidad>& f) {
    f.field("target", &PokeBallHabilidad::target)
        .field("Speed", &PokeBallHabilidad::Speed)
        .field("Axis", &PokeBallHabilidad::Axis)
        .field("FuegoGiro", &PokeBallHabilidad::FuegoGiro)
        .field("InstanteFuego", &PokeBallHabilidad::InstanteFuego);
}

void PokeBallHabilidad::start() {
    player = world().findObjectOfType<Player>();
    if (!FuegoGiro) return;
    eng::Object& fuego = world().instantiate(FuegoGiro, transform().position(), transform().rotation());
    InstanteFuego = fuego.getComponentInChildren<eng::ParticleSystem>(true);
    if (eng::ParticleSystem* p = InstanteFuego.tryGet()) p->play();
}

// The ball circles on the fixed step, as every weapon moves: where it stands when a step
// looks for its hits hangs on no frame rate. Its fire follows per frame.
void PokeBallHabilidad::Girar() {
    const eng::Vec3 centro = target->position();
    // The ball is a root object of its own: it keeps its place about a target that
    // climbs, as a ball carried along would, or the circle would widen with every
    // unit the character rises and the ball be left far below.
    if (!desdeCentro_) desdeCentro_ = transform().position() - centro;
    // The circle lies in the screen's plane: an axis pointing away turns it the other way.
    const float sentido = Axis.z < 0 ? -1.0f : 1.0f;
    const float grados = Speed * time().fixedDeltaTime * sentido;
    desdeCentro_ = eng::rotateAround(*desdeCentro_, {0, 0, 0}, grados);
    colocando_ = true;
    transform().setPosition(centro + *desdeCentro_);
    transform().setRotation(transform().rotation() + grados);
    colocando_ = false;
}

void PokeBallHabilidad::update() {
    const eng::Vec3 centro = target->position();
    if (eng::ParticleSystem* fuego = InstanteFuego.tryGet()) {
        const eng::Vec3 bola = transform().position();
        fuego->transform().setPosition(bola);
        fuego->transform().setRotation(std::atan2(bola.y - centro.y, bola.x - centro.x) * eng::kRadToDeg);
    }
}

// Put somewhere else by anyone but itself, the ball circles from its new place.
void PokeBallHabilidad::onTransformSet() {
    if (!colocando_) desdeCentro_.reset();
}

// Within each physics step the ball travels with its target's body, so that a launch
// (two units a step) does not run the character into its own ball between two frames.
void PokeBallHabilidad::fixedUpdate() {
    Girar();
    eng::Rigidbody* propio = getComponent<eng::Rigidbody>();
    eng::Transform* t = target.tryGet();
    if (!propio || !t) return;
    eng::Rigidbody* suyo = t->object().getComponent<eng::Rigidbody>();
    propio->setVelocity(suyo ? suyo->velocity() : eng::Vec2{});
}

void PokeBallHabilidad::onCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject().compareTag("Player")) return;
    if (Player* p = c.gameObject().getComponent<Player>()) p->EmpujeDano(transform().position().xy());
}

void PokeBallHabilidad::onTriggerEnter(eng::Collider& other) {
    eng::Object& o = other.object();
    if (!o.compareTag("Disparos") && !o.compareTag("Shuriken")) return;
    if (object().destroyed()) return;
    if (eng::ParticleSystem* fuego = InstanteFuego.tryGet()) {
        fuego->stop();
        world().destroy(fuego->object(), 1.0);
    }
    world().destroy(object());
    if (Player* p = player.tryGet()) p->AgregarExperiencia(1);
}
