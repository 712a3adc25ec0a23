/*
 * Walks the player through a chain of panels using button handlers and timed routines. Most
 * answers go through Responder, which hides the current panel, sounds the close and starts a
 * routine that shows the next one after a wait. Start schedules the first panel and hooks up the
 * buttons bound by code, while declare exposes the other handlers by name. Both ways out of the
 * name prompt lead to PanelCondiciones, and the last step loads the level.
 */
#include "game/menus/Tutorial.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PageOpener.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ProjectSettings.h"
#include "game/menus/Visibilidad.h"

PJ_REGISTER_COMPONENT(Tutorial)

using menu::Sonar;

void Tutorial::declare(eng::Fields<Tutorial>& f) {
    f.field("AbrirPanel", &Tutorial::AbrirPanel)
        .field("CerrarPanel", &Tutorial::CerrarPanel)
        .field("PanelDeText", &Tutorial::PanelDeText)
        .field("RespuestaSiNo1", &Tutorial::RespuestaSiNo1)
        .field("PanelDeText2", &Tutorial::PanelDeText2)
        .field("PanelDeText3", &Tutorial::PanelDeText3)
        .field("PanelPonerNombre", &Tutorial::PanelPonerNombre)
        .field("PanelCondiciones", &Tutorial::PanelCondiciones)
        .field("PanelJugar", &Tutorial::PanelJugar)
        .field("No1", &Tutorial::No1)
        .field("No2", &Tutorial::No2)
        .field("No3", &Tutorial::No3)
        .field("No4", &Tutorial::No4)
        .field("JugarTutorial", &Tutorial::JugarTutorial)
        .field("BotonT1", &Tutorial::BotonT1)
        .field("Si1", &Tutorial::Si1)
        .field("Si2", &Tutorial::Si2)
        .method("RespestaSiN1", &Tutorial::RespestaSiN1)
        .method("RespuestaSiN2", &Tutorial::RespuestaSiN2)
        .method("AceptarNombre", &Tutorial::AceptarNombre)
        .method("PanelDeTerminos", &Tutorial::PanelDeTerminos)
        .method("PaginaWebTerminos", &Tutorial::PaginaWebTerminos)
        .method("PaginaWebPolitica", &Tutorial::PaginaWebPolitica);
}

// A scene entered from a paused run or a reached goal (both stop time) would hold
// every panel of the conversation for ever.
void Tutorial::awake() { world().setTimeScale(1); }

void Tutorial::start() {
    startRoutine(TiempoPantalla1(), "TiempoPantalla1");
    // The listeners capture a handle instead of a bare this, so a click that arrives after the
    // component is gone does nothing.
    eng::Ref<Tutorial> self(this);
    const auto enlazar = [&](const eng::Ref<eng::Button>& boton, void (Tutorial::*handler)()) {
        if (eng::Button* b = boton.tryGet())
            b->onClick.addListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    enlazar(No1, &Tutorial::RespuestaNoN1);
    enlazar(No2, &Tutorial::RespuestaNoN2);
    enlazar(No3, &Tutorial::RespuestaNoN3);
    enlazar(No4, &Tutorial::PanelNombre);
    enlazar(JugarTutorial, &Tutorial::PanelJugar1);
    enlazar(BotonT1, &Tutorial::PanelJugarTutorial);
}

eng::Routine Tutorial::TiempoPantalla1() {
    co_await eng::WaitSeconds{kEsperaPanel};
    Sonar(AbrirPanel);
    menu::Mostrar(PanelDeText, true);
}

// The panel handle is taken by value because the routine outlives the call; a reference parameter
// could dangle after the wait. This member hides the free function of the same name, hence the
// menu:: qualifier below.
eng::Routine Tutorial::Mostrar(eng::Ref<eng::Object> panel, double espera, bool conSonido) {
    co_await eng::WaitSeconds{espera};
    if (conSonido) Sonar(AbrirPanel);
    menu::Mostrar(panel, true);
}

// The next panel cannot overlap the closed one, since the routines passed in begin with a wait.
void Tutorial::Responder(const eng::Ref<eng::Object>& cierra, eng::Routine siguiente, const char* nombre) {
    menu::Mostrar(cierra, false);
    Sonar(CerrarPanel);
    startRoutine(std::move(siguiente), nombre);
}

void Tutorial::RespestaSiN1() { Responder(PanelDeText, Mostrar(RespuestaSiNo1, kEsperaPanel, true), "RespuestaSi1"); }
void Tutorial::RespuestaNoN1() { Responder(PanelDeText, Mostrar(PanelDeText2, kEsperaPanel, true), "TiempoPanelno2"); }
// The yes branch reaches the name prompt after one more panel; the no branch passes through
// PanelDeText2 and PanelDeText3 first.
void Tutorial::RespuestaSiN2() {
    Responder(RespuestaSiNo1, Mostrar(PanelPonerNombre, kEsperaPanel, true), "TiempoPanelNombre");
}
void Tutorial::RespuestaNoN2() { Responder(PanelDeText2, Mostrar(PanelDeText3, kEsperaPanel, true), "TiempoPanelno3"); }
void Tutorial::RespuestaNoN3() {
    Responder(PanelDeText3, Mostrar(PanelPonerNombre, kEsperaPanel, true), "TiempoPanelNombre");
}

// Declining the name used to close the prompt with nothing after it; it goes on to the
// terms, as accepting does.
void Tutorial::PanelNombre() {
    Responder(PanelPonerNombre, Mostrar(PanelCondiciones, kEsperaPanel, true), "Condiciones");
}

// Neither hides the prompt nor plays a sound, because Condiciones later reads the prompt's active
// state to tell whether the name was declined.
void Tutorial::AceptarNombre() { startRoutine(Condiciones(), "Condiciones"); }

eng::Routine Tutorial::Condiciones() {
    co_await eng::WaitSeconds{kEsperaCondiciones};
    // Declined meanwhile: that answer has already led to the terms, which may even be
    // answered by now; showing them again would bring a closed step back.
    const eng::Object* prompt = PanelPonerNombre.tryGet();
    // Accepting at 0 s and declining at 2 s leaves the prompt inactive at 3 s, so this routine
    // ends and the decline's own routine shows the terms. An unset prompt counts as not declined.
    if (prompt && !prompt->activeSelf()) co_return;
    menu::Mostrar(PanelCondiciones, true);
}

void Tutorial::PanelDeTerminos() { Responder(PanelCondiciones, Mostrar(PanelJugar, kEsperaPanel, true), "PanelJugar2"); }

// Unlike the other answers, this one swaps the panels at once, with no wait and just the closing
// sound.
void Tutorial::PanelJugar1() {
    menu::Mostrar(PanelCondiciones, false);
    menu::Mostrar(PanelJugar, true);
    Sonar(CerrarPanel);
}

void Tutorial::PanelJugarTutorial() { world().loadScene("T1"); }

// No slash is inserted between the two parts, so `ruta` has to bring its own.
std::string Tutorial::DireccionDelSitio(std::string_view ruta) {
    return eng::projectSettings().links.site + std::string(ruta);
}

// The argument is ignored: the address comes from the project settings, not from the button's
// data.
void Tutorial::PaginaWebTerminos(std::string) {
    eng::platform().pages->open(DireccionDelSitio("/terminos-y-condiciones/"));
}

void Tutorial::PaginaWebPolitica(std::string) {
    eng::platform().pages->open(DireccionDelSitio("/politica-de-privacidad/"));
}
