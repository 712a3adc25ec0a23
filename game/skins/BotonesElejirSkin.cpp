/*
 * Keeps the skin panel hidden from start, then shows or hides it with a matching sound. No open
 * state is tracked, so a repeated call leaves the panel as it is and plays the sound again.
 */
#include "game/skins/BotonesElejirSkin.h"

#include "engine/audio/AudioSource.h"

PJ_REGISTER_COMPONENT(BotonesElejirSkin)

void BotonesElejirSkin::declare(eng::Fields<BotonesElejirSkin>& f) {
    f.field("panelskin", &BotonesElejirSkin::panelskin)
        .field("Abrilpanel", &BotonesElejirSkin::Abrilpanel)
        .field("Cerrarpanel", &BotonesElejirSkin::Cerrarpanel)
        .method("AbrilPanel", &BotonesElejirSkin::AbrilPanel)
        .method("CerrarPanel", &BotonesElejirSkin::CerrarPanel);
}

void BotonesElejirSkin::start() { panelskin->setActive(false); }

void BotonesElejirSkin::AbrilPanel() {
    panelskin->setActive(true);
    Abrilpanel->play();
}

void BotonesElejirSkin::CerrarPanel() {
    panelskin->setActive(false);
    Cerrarpanel->play();
}
