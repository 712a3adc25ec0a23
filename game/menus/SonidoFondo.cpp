/*
 * Keeps a list of audio sources, an on/off state and two buttons in step. A button handler sets
 * the state, VerificarSonido applies it to the listed sources, and ActualizarBotones leaves
 * clickable just the button that would change it. At start the flow runs the other way, from the
 * sources to the state.
 */
#include "game/menus/SonidoFondo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/menus/Visibilidad.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(SonidoFondo)

void SonidoFondo::declare(eng::Fields<SonidoFondo>& f) {
    f.field("Sonidos", &SonidoFondo::Sonidos)
        .field("BotonOn", &SonidoFondo::BotonOn)
        .field("BotonOff", &SonidoFondo::BotonOff)
        .field("SonidoPuntos", &SonidoFondo::SonidoPuntos)
        .method("SonidoOn", &SonidoFondo::SonidoOn)
        .method("SonidoOff", &SonidoFondo::SonidoOff)
        .method("GuadarDatos", &SonidoFondo::GuadarDatos)
        .method("VerificarSonido", &SonidoFondo::VerificarSonido);
}

void SonidoFondo::start() {
    // The switch shows what is heard: a listed source already playing means sound on,
    // whatever the scene's starting value. Nothing is played or stopped here.
    bool sonando = false;
    for (auto& s : Sonidos)
        if (const eng::AudioSource* a = s.tryGet(); a && a->isPlaying()) sonando = true;
    SonidoPuntos = sonando ? 1 : 0;
    ActualizarBotones();
}

void SonidoFondo::update() {
    if (!player) player = world().findObjectOfType<Player>();
    Player* p = player.tryGet();
    if (!p) return;
    // The list must reach the reserved slot before it is written: four entries grow to seven, and
    // the added ones are empty references that the loops skip.
    if (Sonidos.size() <= kIndiceJugador) Sonidos.resize(kIndiceJugador + 1);
    // Storing the source does not apply the switch to it; that waits for the next VerificarSonido.
    Sonidos[kIndiceJugador] = p->object().getComponent<eng::AudioSource>();
}

void SonidoFondo::SonidoOn() {
    SonidoPuntos = 1;
    VerificarSonido();
}

void SonidoFondo::SonidoOff() {
    SonidoPuntos = 0;
    VerificarSonido();
}

void SonidoFondo::GuadarDatos() { VerificarSonido(); }

void SonidoFondo::VerificarSonido() {
    for (auto& s : Sonidos) {
        eng::AudioSource* a = s.tryGet();
        if (!a) continue;
        // Any value other than 1 counts as off.
        if (SonidoPuntos == 1) a->play();
        else a->stop();
    }
    ActualizarBotones();
}

void SonidoFondo::ActualizarBotones() {
    menu::Interactuable(BotonOn, SonidoPuntos != 1);
    menu::Interactuable(BotonOff, SonidoPuntos == 1);
}
