/*
 * Opens and closes the menu's panels, runs the tutorial conversation and decides when endless play
 * can be tapped. start copies the record, sets every panel and button from those copies and hooks
 * up the conversation button. PuntoTutorialBotones drives the tutorial: 1 shows the conversation,
 * its text 5 raises the point to 2, and TutorialPrimeraPartida takes it to 3, which unlocks the
 * remaining buttons. Changes to the copies reach the record through GuardarDatos, while the
 * endless unlock is also kept as a preference.
 */
#include "game/menus/BotonPaneles.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/menus/Visibilidad.h"
#include "game/state/PlayerData.h"
#include "game/state/Saldo.h"

PJ_REGISTER_COMPONENT(BotonPaneles)

using menu::Interactuable;
using menu::Mostrar;
using menu::Sonar;

// The quoted names are lookup keys, odd spellings included, so a changed one must change wherever
// it is referred to as well.
void BotonPaneles::declare(eng::Fields<BotonPaneles>& f) {
    f.field("PanelOpcion", &BotonPaneles::PanelOpcion)
        .field("PanelTienda", &BotonPaneles::PanelTienda)
        .field("PanelHabilidades", &BotonPaneles::PanelHabilidades)
        .field("panelskin", &BotonPaneles::panelskin)
        .field("PanelMisiones", &BotonPaneles::PanelMisiones)
        .field("PanelEstrella", &BotonPaneles::PanelEstrella)
        .field("PanelRebote", &BotonPaneles::PanelRebote)
        .field("PanelCoinVentaja", &BotonPaneles::PanelCoinVentaja)
        .field("PanelEscudoVentaja", &BotonPaneles::PanelEscudoVentaja)
        .field("PanelCorazon", &BotonPaneles::PanelCorazon)
        .field("PanelTurbo", &BotonPaneles::PanelTurbo)
        .field("PanelReboteBoton", &BotonPaneles::PanelReboteBoton)
        .field("InfinitoJugar", &BotonPaneles::InfinitoJugar)
        .field("Abrilpanel", &BotonPaneles::Abrilpanel)
        .field("Cerrarpanel", &BotonPaneles::Cerrarpanel)
        .field("AbrirPanelNivel", &BotonPaneles::AbrirPanelNivel)
        .field("Botones", &BotonPaneles::Botones)
        .field("PanelConversacion", &BotonPaneles::PanelConversacion)
        .field("TextEnPantalla", &BotonPaneles::TextEnPantalla)
        .field("BotonText", &BotonPaneles::BotonText)
        .field("TextActual", &BotonPaneles::TextActual)
        .field("IconoAlertaTutorial", &BotonPaneles::IconoAlertaTutorial)
        .field("PanelCalificar", &BotonPaneles::PanelCalificar)
        .field("IconoX2", &BotonPaneles::IconoX2)
        .field("IconoTutorialX2", &BotonPaneles::IconoTutorialX2)
        .field("PanelNiveles", &BotonPaneles::PanelNiveles)
        .field("OcultarPorNiveles", &BotonPaneles::OcultarPorNiveles)
        .field("BotonNiveles", &BotonPaneles::BotonNiveles)
        .field("BotonNivelesCerrar", &BotonPaneles::BotonNivelesCerrar)
        .field("BotonInfinito", &BotonPaneles::BotonInfinito)
        .field("DescripcionPanaelesNivel", &BotonPaneles::DescripcionPanaelesNivel)
        .method("CargarDatos", &BotonPaneles::CargarDatos)
        .method("TutorialPrimeraPartida", &BotonPaneles::TutorialPrimeraPartida)
        .method("PartidasJugadasComponente", &BotonPaneles::PartidasJugadasComponente)
        .method("DescripcionPanelLevels", &BotonPaneles::DescripcionPanelLevels)
        .method("PanelOpcionesAbril", &BotonPaneles::PanelOpcionesAbril)
        .method("PanelOpcionesCerrar", &BotonPaneles::PanelOpcionesCerrar)
        .method("PanelTiendaAbril", &BotonPaneles::PanelTiendaAbril)
        .method("PanelTiendaCerrar", &BotonPaneles::PanelTiendaCerrar)
        .method("PanelHabilidadesAbril", &BotonPaneles::PanelHabilidadesAbril)
        .method("PanelHabilidadesCerrar", &BotonPaneles::PanelHabilidadesCerrar)
        .method("PanelSkinAbril", &BotonPaneles::PanelSkinAbril)
        .method("PanelSkinCerrar", &BotonPaneles::PanelSkinCerrar)
        .method("PanelMisionesAbril", &BotonPaneles::PanelMisionesAbril)
        .method("PanelMisionCerrar", &BotonPaneles::PanelMisionCerrar)
        .method("PanelEstrellaVentajaAbril", &BotonPaneles::PanelEstrellaVentajaAbril)
        .method("PanelEstrellaVentajaCerrar", &BotonPaneles::PanelEstrellaVentajaCerrar)
        .method("PanelReboteAbril", &BotonPaneles::PanelReboteAbril)
        .method("PanelCoinAbril", &BotonPaneles::PanelCoinAbril)
        .method("PanelEscudoAbril", &BotonPaneles::PanelEscudoAbril)
        .method("PanelCorazonbril", &BotonPaneles::PanelCorazonbril)
        .method("PanelTurbobril", &BotonPaneles::PanelTurbobril)
        .method("PanelNivelesAbrir", &BotonPaneles::PanelNivelesAbrir)
        .method("PanelNivelesCerrar", &BotonPaneles::PanelNivelesCerrar)
        .method("PanelCerrar", &BotonPaneles::PanelCerrar);
}

void BotonPaneles::start() {
    // Text 5 is what raises the stage and unlocks endless play: a shorter conversation
    // would end before it and leave a new player at stage 1 for good.
    if (TextEnPantalla.size() < 6)
        eng::log::error("BotonPaneles: la conversación tiene " + std::to_string(TextEnPantalla.size()) +
                        " textos y necesita al menos 6; no podrá desbloquear el modo infinito");
    // Must come first: the calls below decide from the copies it fills.
    CargarDatos();
    ActualizarBotonesTutorial();
    ActivarPanelRebote();
    PanelCerrar();
    CargarInfitinoBoton();
    // SiguienteText is not among the methods in declare, so this listener is what ties it to the
    // button.
    if (eng::Button* b = BotonText.tryGet()) b->onClick.addListener([this] { SiguienteText(); });
    if (PartidasJugadas > 2) Mostrar(PanelCalificar, true);
    Mostrar(IconoAlertaTutorial, false);
    Mostrar(IconoTutorialX2, false);
    Mostrar(PanelNiveles, false);
    if (!mapaNivelManager) mapaNivelManager = menu::BuscarPorTipo(world(), "MapaNivelManager");
}

void BotonPaneles::update() {
    if (primerFrame_) {
        // The scene-button and rating components decide the same button and panel in
        // their own first frames; every first frame of a loaded scene has run by now,
        // so deciding again here makes the outcome independent of their order.
        primerFrame_ = false;
        // An open map has its own button state, set by PanelNivelesAbrir, which this must not
        // undo.
        if (!MapaAbierto()) CargarInfitinoBoton();
        if (PartidasJugadas > 2 && MArceanoPlayer <= 0) Mostrar(PanelCalificar, true);
    }
    // Checked each frame because both values can change after start through CargarDatos or a
    // tutorial step.
    if (PuntoTutorialBotones > 2) Mostrar(IconoAlertaTutorial, false);
    if (MArceanoPlayer > 0) Mostrar(PanelCalificar, false);
}

void BotonPaneles::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    PuntoTutorialBotones = d.PuntoPlayerTutorialData;
    PartidasJugadas = d.PartidasJugadasData;
    MArceanoPlayer = d.MarceanoData;
    VentajaRebotes = d.VentajaRebotesData;
}

// MArceanoPlayer is missing on purpose from the written values: this class only reads it.
void BotonPaneles::GuardarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.PartidasJugadasData = PartidasJugadas;
    d.VentajaRebotesData = VentajaRebotes;
    d.PuntoPlayerTutorialData = PuntoTutorialBotones;
    d.SaveData();
}

// At point 2 the conversation is already hidden but Botones are still locked; they need 3 or more.
void BotonPaneles::ActualizarBotonesTutorial() {
    Mostrar(PanelConversacion, PuntoTutorialBotones == 1);
    for (auto& b : Botones) Interactuable(b, PuntoTutorialBotones > 2);
    Mostrar(PanelReboteBoton, VentajaRebotes > 0);
}

void BotonPaneles::ActivarPanelRebote() { Mostrar(PanelReboteBoton, VentajaRebotes > 0); }

// The panels that exclude one another. A new one has to be listed here, or Abrir and PanelCerrar
// will leave it open. The map, the conversation and the rating panel are handled separately and
// stay out.
std::vector<eng::Ref<eng::Object>> BotonPaneles::Paneles() const {
    return {PanelOpcion,   PanelTienda,      PanelHabilidades, panelskin,          PanelMisiones, PanelEstrella,
            PanelRebote,   PanelCoinVentaja, PanelEscudoVentaja, PanelCorazon,     PanelTurbo};
}

void BotonPaneles::PanelCerrar() {
    for (auto& p : Paneles()) Mostrar(p, false);
}

// Either source is enough: the preference written at text 5, or a tutorial point of at least 2 in
// the record.
bool BotonPaneles::InfinitoDesbloqueado() const {
    return eng::platform().prefs->GetInt("InfinitoJugarActivo", 0) == 1 || PuntoTutorialBotones >= 2;
}

// An unset panel counts as a closed map.
bool BotonPaneles::MapaAbierto() const {
    const eng::Object* p = PanelNiveles.tryGet();
    return p && p->activeSelf();
}

// Once the endless run (or any scene change) is on its way, nothing here opens the
// button again: closing the map, the options or the 1-s re-read would allow a second run.
bool BotonPaneles::InfinitoPulsable() const { return InfinitoDesbloqueado() && !world().sceneChangePending(); }

void BotonPaneles::CargarInfitinoBoton() { Interactuable(InfinitoJugar, InfinitoPulsable()); }

// TextPantalla moves TextActual, so the test below sees the text now on screen. Reaching text 5
// takes a player at point 1 to point 2, and this second save is needed because the one inside
// TextPantalla ran with the old point.
void BotonPaneles::SiguienteText() {
    TextPantalla(TextActual + 1);
    if (TextActual == 5) {
        PuntoTutorialBotones += 1;
        GuardarDatos();
        eng::log::info("Punto 5 guardado");
    }
}

// Shows one text and hides the rest; an index past either end closes the conversation and rewinds
// to 0. With six texts, taps from text 0 show 1 to 5, and the sixth tap asks for index 6 and
// closes the panel.
void BotonPaneles::TextPantalla(int Index) {
    if (Index >= 0 && Index < static_cast<int>(TextEnPantalla.size())) {
        // All labels go off first, so the chosen one must be switched on afterwards.
        for (auto& t : TextEnPantalla)
            if (eng::Text* label = t.tryGet()) label->object().setActive(false);
        if (eng::Text* label = TextEnPantalla[Index].tryGet()) label->object().setActive(true);
        TextActual = Index;
        if (Index < 3) {
            Mostrar(IconoTutorialX2, false);
        } else {
            Mostrar(IconoX2, true);
            // Each text from 3 on gives one bounce advantage and saves it at once: a six-text
            // conversation gives three, at texts 3, 4 and 5. ActivarPanelRebote then shows the
            // button that the new count allows.
            VentajaRebotes = saldo::Sumar(VentajaRebotes, 1);
            GuardarDatos();
            ActivarPanelRebote();
        }
    } else {
        Mostrar(PanelConversacion, false);
        TextActual = 0;
        Mostrar(IconoTutorialX2, false);
    }
    if (TextActual == 5) {
        Mostrar(IconoAlertaTutorial, true);
        // The preference has to be set before InfinitoPulsable is asked: the tutorial point is
        // still 1 here, as SiguienteText raises it only after this method returns.
        eng::platform().prefs->SetInt("InfinitoJugarActivo", 1);
        Interactuable(InfinitoJugar, InfinitoPulsable());
        eng::platform().prefs->Save();
        startRoutine(ReleerInfinito(), "CargarInfitinoBoton");
    }
}

// Asks the lock again after a second instead of simply enabling the button, so a scene change
// begun meanwhile keeps it closed.
eng::Routine BotonPaneles::ReleerInfinito() {
    co_await eng::WaitSeconds{1.0};
    CargarInfitinoBoton();
}

void BotonPaneles::TutorialPrimeraPartida() {
    // Only the step from 2 to 3 is made: a repeated call does nothing, and a player still at point
    // 1 cannot skip the conversation.
    if (PuntoTutorialBotones != 2) return;
    PuntoTutorialBotones = 3;
    GuardarDatos();
}

// The saved count is what brings up the rating panel, from the third game on.
void BotonPaneles::PartidasJugadasComponente() {
    PartidasJugadas = saldo::Sumar(PartidasJugadas, 1);
    GuardarDatos();
}

void BotonPaneles::DescripcionPanelLevels() {
    for (auto& o : DescripcionPanaelesNivel) Mostrar(o, false);
}

// The chosen panel is left out of the hiding loop by comparing objects, or it would be closed
// right after being shown. If panel is unset, nothing opens and every listed panel that is set
// gets hidden.
void BotonPaneles::Abrir(const eng::Ref<eng::Object>& panel) {
    Sonar(Abrilpanel);
    Mostrar(panel, true);
    for (auto& p : Paneles())
        if (p.tryGet() != panel.tryGet()) Mostrar(p, false);
}

// Hides just this panel; nothing that Abrir closed earlier is reopened.
void BotonPaneles::Cerrar(const eng::Ref<eng::Object>& panel) {
    Mostrar(panel, false);
    Sonar(Cerrarpanel);
}

// The map is not among Paneles(), so Abrir alone would leave it open behind the options.
void BotonPaneles::PanelOpcionesAbril() {
    Abrir(PanelOpcion);
    PanelNivelesCerrar();
}
void BotonPaneles::PanelOpcionesCerrar() { Cerrar(PanelOpcion); }
void BotonPaneles::PanelTiendaAbril() { Abrir(PanelTienda); }
void BotonPaneles::PanelTiendaCerrar() { Cerrar(PanelTienda); }
void BotonPaneles::PanelHabilidadesAbril() { Abrir(PanelHabilidades); }
void BotonPaneles::PanelHabilidadesCerrar() { Cerrar(PanelHabilidades); }
void BotonPaneles::PanelSkinAbril() { Abrir(panelskin); }
void BotonPaneles::PanelSkinCerrar() { Cerrar(panelskin); }
void BotonPaneles::PanelMisionesAbril() { Abrir(PanelMisiones); }
void BotonPaneles::PanelMisionCerrar() { Cerrar(PanelMisiones); }
void BotonPaneles::PanelEstrellaVentajaAbril() { Abrir(PanelEstrella); }
void BotonPaneles::PanelEstrellaVentajaCerrar() { Cerrar(PanelEstrella); }
void BotonPaneles::PanelReboteAbril() { Abrir(PanelRebote); }
void BotonPaneles::PanelCoinAbril() { Abrir(PanelCoinVentaja); }
void BotonPaneles::PanelEscudoAbril() { Abrir(PanelEscudoVentaja); }
void BotonPaneles::PanelCorazonbril() { Abrir(PanelCorazon); }
void BotonPaneles::PanelTurbobril() { Abrir(PanelTurbo); }

// Gives the map the screen: the panels and everything in OcultarPorNiveles go away, and the
// endless and map buttons are locked until PanelNivelesCerrar undoes it.
void BotonPaneles::PanelNivelesAbrir() {
    Sonar(AbrirPanelNivel);
    // The map manager is held as a plain Component and called by method name, so a rename over
    // there would still compile here.
    if (eng::Component* m = mapaNivelManager.tryGet()) menu::Llamar(*m, "CentralizarScroll");
    PanelCerrar();
    for (auto& o : OcultarPorNiveles) Mostrar(o, false);
    Interactuable(BotonInfinito, false);
    Mostrar(PanelNiveles, true);
    Interactuable(BotonNiveles, false);
    if (eng::Button* b = BotonNivelesCerrar.tryGet()) b->object().setActive(true);
}

// Also runs when the options open with no map on screen, so each step sets a fixed state and does
// not count on PanelNivelesAbrir having run before.
void BotonPaneles::PanelNivelesCerrar() {
    Mostrar(PanelNiveles, false);
    for (auto& o : OcultarPorNiveles) Mostrar(o, true);
    // The endless button follows its lock again, not "open whatever the preference".
    Interactuable(BotonInfinito, InfinitoPulsable());
    Interactuable(BotonNiveles, true);
    if (eng::Button* b = BotonNivelesCerrar.tryGet()) b->object().setActive(false);
    if (eng::Component* m = mapaNivelManager.tryGet()) menu::Llamar(*m, "MostrarTextInformation");
}
