#include "game/enemies/DisparoEnemigoVolador.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemigoComun.h"

PJ_REGISTER_COMPONENT(DisparoEnemigoVolador)

void DisparoEnemigoVolador::declare(eng::Fields<DisparoEnemigoVolador>& f) {
    f.field("Velocidad", &DisparoEnemigoVolador::Velocidad)
        .field("DistanciaMax", &DisparoEnemigoVolador::DistanciaMax)
        .field("DistanciaMin", &DisparoEnemigoVolador::DistanciaMin)
        .field("GolpePArticulas", &DisparoEnemigoVolador::GolpePArticulas);
}

void DisparoEnemigoVolador::start() {
    DisparoSonidos = getComponent<eng::AudioSource>();
    startRoutine(TiempoDisparo(0), "TiempoDisparo");
    players = EnemigoComun::Jugadores(world());
    // The sweep's circle: the shot's own circle, or the narrow side of a beam.
    const float escala = std::abs(transform().lossyScale().x);
    if (auto* c = getComponent<eng::CircleCollider>()) radio_ = c->radius * escala;
    else if (auto* b = getComponent<eng::BoxCollider>()) radio_ = std::min(b->size.x, b->size.y) / 2 * escala;
    capas_ = Barrido::Capas(*this, {"Player"});
}

eng::Routine DisparoEnemigoVolador::TiempoDisparo(float) {
    co_await eng::WaitSeconds{kVida};
    Retirar();
}

// Flown on the fixed step: where the shot stands when a physics step looks for its
// hit, and so the push the character takes, hangs on no frame rate.
void DisparoEnemigoVolador::fixedUpdate() {
    if (Retirado()) return;
    // Its up axis, worked out again only when something turned it.
    if (const float giro = transform().rotation(); giro != giroArriba_ || !arribaListo_) {
        const float a = giro * eng::kDegToRad;
        arriba_ = {-std::sin(a), std::cos(a), 0};
        giroArriba_ = giro;
        arribaListo_ = true;
    }
    transform().setPosition(barrido_.Avanzar(*this, arriba_ * (Velocidad * time().fixedDeltaTime), radio_, capas_));
}

void DisparoEnemigoVolador::update() {
    if (Retirado()) return;
    if (DisparoSonidos) {
        // Restarting it every frame would only ever sound its first instant.
        if (!DisparoSonidos->isPlaying()) DisparoSonidos->play();
        EnemigoComun::VolumenPorDistancia(*DisparoSonidos, players, transform().position(), DistanciaMax,
                                          DistanciaMin);
    }
}

void DisparoEnemigoVolador::onTriggerEnter(eng::Collider& other) {
    if (Retirado()) return;
    eng::Object& o = other.object();
    if (o.compareTag("Player")) {
        EnemigoComun::Empuje(o, transform().position());
        EnemigoComun::Efecto(world(), GolpePArticulas, transform().position());
        Retirar();
    } else if (o.compareTag("Disparos")) {
        Retirar();
    }
}
