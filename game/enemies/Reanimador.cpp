#include "game/enemies/Reanimador.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(Reanimador)

void Reanimador::declare(eng::Fields<Reanimador>& f) {
    f.field("DistanciaVista", &Reanimador::DistanciaVista)
        .field("RayoReanimador", &Reanimador::RayoReanimador)
        .field("VelocidadRayo", &Reanimador::VelocidadRayo)
        .field("SombreroPrefb", &Reanimador::SombreroPrefb)
        .field("VelocidadRotacion", &Reanimador::VelocidadRotacion)
        .method("LanzarRayoEvento", &Reanimador::LanzarRayoEvento);
}

void Reanimador::start() { Animator = getComponent<eng::Animator>(); }

// It looks for stopped eyes on the fixed step, and its attack animation runs there too (the
// template's animator is on the fixed step): the ray its event fires, and so the eye it wakes,
// come at the same step at every frame rate.
void Reanimador::fixedUpdate() {
    if (Retirado() || Disparado || enemigoDetectado) return;
    for (eng::Object* o : world().findObjectsWithTag("Deambular")) {
        if (EnemigoComun::DistanciaPlano(o->transform().position(), transform().position()) > DistanciaVista) continue;
        RotarHaciaElObjectivo(*o);
        CambiarEstadoAnimacion();
        enemigoDetectado = true;
        return;
    }
}

void Reanimador::RotarHaciaElObjectivo(eng::Object& Objetivo) {
    const eng::Vec3 d = Objetivo.transform().position() - transform().position();
    // x first: the angle is measured from the up axis, as the reviver's face points.
    const float meta = std::atan2(d.x, d.y) * eng::kRadToDeg;
    const float actual = transform().rotation();
    const float t = eng::clamp01(VelocidadRotacion * time().deltaTime);
    transform().setRotation(actual + eng::deltaAngle(actual, meta) * t);
}

void Reanimador::CambiarEstadoAnimacion() {
    if (Animator) Animator->setTrigger("Ataque");
}

void Reanimador::LanzarRayoEvento() {
    if (Disparado) return;
    eng::Object* ojo = BuscarEnemigoCercano();
    if (!ojo) {
        // The eye it saw was woken or killed meanwhile: look again rather than wait for good.
        enemigoDetectado = false;
        return;
    }
    DispararRayo(*ojo);
    Disparado = true;
    startRoutine(DispararRayoNuevamente(0), "DispararRayoNuevamente");
}

eng::Object* Reanimador::BuscarEnemigoCercano() const {
    eng::Object* mejor = nullptr;
    float distancia = std::numeric_limits<float>::infinity();
    for (eng::Object* o : world().findObjectsWithTag("Deambular")) {
        const float d = EnemigoComun::DistanciaPlano(o->transform().position(), transform().position());
        if (d <= DistanciaVista && d < distancia) {
            distancia = d;
            mejor = o;
        }
    }
    return mejor;
}

void Reanimador::DispararRayo(eng::Object& Enemigo) {
    const eng::Vec3 aqui = transform().position();
    const eng::Vec2 d = (Enemigo.transform().position() - aqui).xy();
    eng::Object& rayo = world().instantiate(RayoReanimador, aqui, 0.0f);
    // The ray's up axis along the way to the eye.
    rayo.transform().setRotation(std::atan2(d.y, d.x) * eng::kRadToDeg - 90);
    if (auto* rb = rayo.getComponent<eng::Rigidbody>()) rb->setVelocity(d * VelocidadRayo);
}

eng::Routine Reanimador::DispararRayoNuevamente(float) {
    co_await eng::WaitSeconds{kRearme};
    Disparado = false;
    enemigoDetectado = false;
    CambiarEstadoAnimacion();
}

void Reanimador::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    const eng::Object& o = other.object();
    if (o.compareTag("Disparos") || o.compareTag("Shuriken")) GuardarDatos();
    else if (o.compareTag("Pilar")) Retirar();
}

void Reanimador::onCollisionEnter(const eng::Collision& c) {
    if (!Retirado() && c.gameObject().compareTag("Pilar")) Retirar();
}

void Reanimador::onDestroy() {
    // A scene being replaced takes its objects with it; a hat made now would be carried into the next one.
    if (world().tearingDown()) return;
    eng::Object& sombrero = world().instantiate(SombreroPrefb, transform().position(), 0.0f);
    EnemigoComun::LimpiarConLaPila(world(), sombrero);
}

void Reanimador::GuardarDatos() {
    EnemigoComun::RegistrarBaja(world());
    Retirar();
}
