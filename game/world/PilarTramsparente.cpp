/*
 * Switches a pillar from a see-through trigger to a solid collider and handles the bounces on it.
 * While Transparente is set, contacts are ignored and only the character's exit matters, since it
 * starts the delay; after that both contact callbacks lead to the same push.
 */
#include "game/world/PilarTramsparente.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/Player.h"
#include "game/state/Saldo.h"

PJ_REGISTER_COMPONENT(PilarTramsparente)

void PilarTramsparente::declare(eng::Fields<PilarTramsparente>& f) {
    f.field("Transparente", &PilarTramsparente::Transparente);
}

// Returns the state from before the call and marks the pillar as touched, so only the first call
// yields false.
bool PilarTramsparente::HaSidoTocada() {
    const bool antes = tocada;
    tocada = true;
    return antes;
}

void PilarTramsparente::start() {
    if (!Transparente) return;
    if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->color = {1, 1, 1, 0.2f};
    if (auto* col = getComponent<eng::Collider>()) col->setTrigger(true);
}

void PilarTramsparente::onTriggerExit(eng::Collider& other) {
    // Every exit starts its own timer; the first to end makes the pillar solid.
    if (other.object().compareTag("Player")) startRoutine(VolverSolido(), "VolverSolido");
}

eng::Routine PilarTramsparente::VolverSolido() {
    co_await eng::WaitSeconds{kSegundosHastaSolido};
    // Clearing the flag is what lets the contact callbacks push. A later timer repeats these two
    // steps without further effect.
    Transparente = false;
    if (auto* col = getComponent<eng::Collider>()) col->setTrigger(false);
}

void PilarTramsparente::onCollisionEnter(const eng::Collision& c) {
    if (Transparente || !c.gameObject().compareTag("Player")) return;
    Empujar(c.gameObject(), c.rigidbody.tryGet());
}

// Covers a contact that arrives as a trigger event once the pillar is no longer see-through.
void PilarTramsparente::onTriggerEnter(eng::Collider& other) {
    if (Transparente || !other.object().compareTag("Player")) return;
    Empujar(other.object(), other.attachedRigidbody());
}

void PilarTramsparente::Empujar(eng::Object& personaje, eng::Rigidbody* cuerpo) {
    if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->color = eng::Color::red();
    rb = cuerpo;
    rb->setVelocity(eng::Vec2{0, 1} * fuerza);

    // The character's own counting looks for a plain pillar, so this one counts itself.
    Player* jugador = personaje.getComponent<Player>();
    if (!jugador) return;
    // Every push counts as a jump, but only the first on this pillar goes on to earn bounce
    // points.
    jugador->CantidadSaltos += 1;
    if (HaSidoTocada()) return;
    // The fourfold bonus takes precedence and the two don't combine: with both on, the bounce adds
    // 4, not 8.
    jugador->RebotesEventos =
        saldo::Sumar(jugador->RebotesEventos, jugador->ReboteX4 ? 4 : (jugador->Rebotesx2Bool ? 2 : 1));
}
