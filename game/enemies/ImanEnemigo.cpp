/*
 * Repeats a cycle of preparing a ball, carrying it and dropping it, while hovering over the
 * nearest character in sight. The fixed step drives it: it first clears a lost ball, then picks a
 * target, and starts one of two timed routines. BolaLista and EsperandoParaLanzar record the
 * stage, and LanzarBola resets both so the next step begins again.
 */
#include "game/enemies/ImanEnemigo.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(ImanEnemigo)

namespace {
// Each routine is started under its name and later counted or stopped by that same name, so the
// two uses must match.
constexpr const char* kPreparar = "EsperarParaPreparar";
constexpr const char* kLanzar = "TiempoLanzar";
}  // namespace

void ImanEnemigo::declare(eng::Fields<ImanEnemigo>& f) {
    f.field("DistaciaVista", &ImanEnemigo::DistaciaVista)
        .field("Velocidad", &ImanEnemigo::Velocidad)
        .field("AlturaSobrePlayer", &ImanEnemigo::AlturaSobrePlayer)
        .field("EnemigoBola", &ImanEnemigo::EnemigoBola);
}

// On the fixed step: where it hangs and when it drops a ball on the character hang on no
// frame rate.
void ImanEnemigo::fixedUpdate() {
    if (Retirado()) return;
    OlvidarBolaPerdida();
    BuscarJugador();
    // Without the count, every fixed step of the wait would start another routine and another
    // ball. This runs before the target check, so a ball is made ready even with nobody in sight.
    if (!BolaLista && runningRoutines(kPreparar) == 0) startRoutine(EsperarParaPreparar(0), kPreparar);
    if (!PlayerObjetivo) return;
    const eng::Vec3 aqui = transform().position();
    const eng::Vec3 p = PlayerObjetivo->position();
    transform().setPosition(
        eng::Vec3::moveTowards(aqui, {p.x, p.y + AlturaSobrePlayer, aqui.z}, Velocidad * time().fixedDeltaTime));
    // The drop timer starts on the first step with both a ball and a target, not on arrival above
    // the character. The flag keeps later steps from starting it again.
    if (BolaActual && !EsperandoParaLanzar) {
        startRoutine(TiempoLanzar(0), kLanzar);
        EsperandoParaLanzar = true;
    }
}

// A held ball that something else removed (a weapon, the stack clearing) leaves
// the magnet free to prepare the next one.
void ImanEnemigo::OlvidarBolaPerdida() {
    if (!BolaLista) return;
    eng::Object* bola = BolaActual.tryGet();
    if (bola && !bola->destroyed()) return;
    BolaActual = nullptr;
    BolaLista = false;
    EsperandoParaLanzar = false;
    // A timer left running would drop the next ball too early.
    stopRoutines(kLanzar);
}

void ImanEnemigo::BuscarJugador() {
    float mejor = std::numeric_limits<float>::infinity();
    eng::Object* elegido = nullptr;
    for (eng::Object* o : world().findObjectsWithTag("Player")) {
        const float d = EnemigoComun::DistanciaPlano(o->transform().position(), transform().position());
        // With sight 10 and characters at 7 and 4, the first is chosen and then replaced by the
        // second. One at exactly 10 is not seen.
        if (d < DistaciaVista && d < mejor) {
            mejor = d;
            elegido = o;
        }
    }
    PlayerObjetivo = elegido ? &elegido->transform() : nullptr;
}

eng::Routine ImanEnemigo::EsperarParaPreparar(float) {
    co_await eng::WaitSeconds{kEsperaPreparar};
    PrepararBola();
}

eng::Routine ImanEnemigo::TiempoLanzar(float) {
    co_await eng::WaitSeconds{kEsperaLanzar};
    LanzarBola();
}

void ImanEnemigo::PrepararBola() {
    eng::Object& bola =
        world().instantiate(EnemigoBola, transform().position() - eng::Vec3{0, kBajadaBola, 0}, 0.0f);
    BolaActual = &bola;
    bola.transform().setParent(&object(), true);
    if (auto* rb = bola.getComponent<eng::Rigidbody>()) {
        rb->setGravityScale(0);
        rb->setVelocity({0, 0});
    }
    // While held, the ball has no gravity, speed or active collider, so it hangs under the magnet
    // without touching anything; LanzarBola turns gravity and collider back on.
    if (auto* c = bola.getComponent<eng::Collider>()) c->setEnabled(false);
    BolaLista = true;
}

void ImanEnemigo::LanzarBola() {
    if (eng::Object* bola = BolaActual.tryGet(); bola && !bola->destroyed()) {
        bola->transform().setParent(nullptr, true);
        if (auto* rb = bola->getComponent<eng::Rigidbody>()) {
            rb->setGravityScale(1);
            rb->addImpulse({0, -1});
        }
        if (auto* c = bola->getComponent<eng::Collider>()) c->setEnabled(true);
        EnemigoComun::LimpiarConLaPila(world(), *bola);
    }
    // Reset even when the ball is already gone, or the magnet would never prepare another.
    BolaActual = nullptr;
    BolaLista = false;
    EsperandoParaLanzar = false;
}

void ImanEnemigo::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    if (other.object().compareTag("Disparos") || other.object().compareTag("Shuriken")) GuardarDatos();
}

void ImanEnemigo::GuardarDatos() {
    EnemigoComun::RegistrarBaja(world());
    Retirar();
}
