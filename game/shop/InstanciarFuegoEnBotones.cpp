/*
 * Makes an object burn by cloning it twice at start, marking the clones so they do not clone
 * themselves, and playing the particle effect on each.
 */
#include "game/shop/InstanciarFuegoEnBotones.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

PJ_REGISTER_COMPONENT(InstanciarFuegoEnBotones)

void InstanciarFuegoEnBotones::start() {
    if (esCopia_) return;
    PrefsFuego = getComponent<eng::ParticleSystem>();
    PrefsFuegoAzul = PrefsFuego;
    if (eng::ParticleSystem* p = PrefsFuego.tryGet()) Encender(*p);
    if (eng::ParticleSystem* p = PrefsFuegoAzul.tryGet()) Encender(*p);
}

void InstanciarFuegoEnBotones::Encender(eng::ParticleSystem& efecto) {
    eng::Object& propio = object();
    eng::Object& copia = world().instantiate(efecto.object(), propio.transform().position(), 0.0f);
    std::vector<InstanciarFuegoEnBotones*> dentro;
    copia.getComponentsInChildren(dentro, true);
    // The clone is made from this very object and so carries this component too; unmarked, its
    // start would spawn further copies without end.
    for (auto* c : dentro) c->esCopia_ = true;
    copia.transform().setParent(&propio, true);
    // An absolute scale, so the second call does not multiply the first.
    propio.transform().setLocalScale({958.59985f, 396.89606f, 11.183625f});
    if (auto* ps = copia.getComponent<eng::ParticleSystem>()) ps->play();
}
