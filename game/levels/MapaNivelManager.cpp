/*
 * Runs the level map: the progress read from PlayerData decides which buttons are hidden, open or
 * locked, what their labels say and where the scroll rests. start loads that progress first, since
 * the later steps depend on it. Launching a level takes two calls of AbrirPanelDescripcion: the
 * first shows its panel and marks it in ToquesParaAbrir, the second blocks the input and starts
 * the countdown that ends in CargarEscena. Buttons, labels, panels and scenes are matched by the
 * same index, and bounds are checked because the lists may differ in length.
 */
#include "game/levels/MapaNivelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/MovimientoDeInicio.h"
#include "game/menus/BotonPaneles.h"
#include "game/menus/Visibilidad.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(MapaNivelManager)

namespace {
constexpr eng::Color kVerde{0, 1, 0, 1};
constexpr eng::Color kAmarillo{1, 0.92156863f, 0.015686275f, 1};

void Mostrar(const eng::Ref<eng::Object>& o, bool visible) {
    if (eng::Object* obj = o.tryGet()) obj->setActive(visible);
}
}  // namespace

void MapaNivelManager::declare(eng::Fields<MapaNivelManager>& f) {
    f.field("BotonNiveles", &MapaNivelManager::BotonNiveles)
        .field("NivelesMapa", &MapaNivelManager::NivelesMapa)
        .field("TextNivelCompletado", &MapaNivelManager::TextNivelCompletado)
        .field("PanelesDescripcion", &MapaNivelManager::PanelesDescripcion)
        .field("TextInformation", &MapaNivelManager::TextInformation)
        .field("scrollRect", &MapaNivelManager::scrollRect)
        .field("SonidoAbrirPanelNivel", &MapaNivelManager::SonidoAbrirPanelNivel)
        .method("CargarDatos", &MapaNivelManager::CargarDatos)
        .method("AbrirPanelDescripcion", &MapaNivelManager::AbrirPanelDescripcion)
        .method("CentralizarScroll", &MapaNivelManager::CentralizarScroll)
        .method("MostrarTextInformation", &MapaNivelManager::MostrarTextInformation)
        .method("CargarEscena", &MapaNivelManager::CargarEscena);
}

void MapaNivelManager::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    NivelActualPunto = d.NivelActualData;
}

void MapaNivelManager::start() {
    CargarDatos();
    if (!botonpaneles) botonpaneles = world().findObjectOfType<BotonPaneles>(true);
    if (!movimientoDeInicio) movimientoDeInicio = world().findObjectOfType<MovimientoDeInicio>(true);
    AsignarBotonesNiveles();
    ToquesParaAbrir.assign(BotonNiveles.size(), false);
    TextMisiones();
    for (auto& p : PanelesDescripcion) Mostrar(p, false);
    if (TextInformation) TextInformation->object().setActive(true);
    startRoutine(CentrarTrasEspera(0.5), "Centrar");
}

// With NivelActualPunto at 2, buttons 0 and 1 are hidden, button 2 takes input, and those from 3
// on are locked.
void MapaNivelManager::AsignarBotonesNiveles() {
    for (size_t i = 0; i < BotonNiveles.size(); ++i) {
        eng::Button* b = BotonNiveles[i].tryGet();
        if (!b) continue;
        const int n = static_cast<int>(i);
        if (n < NivelActualPunto) b->object().setActive(false);  // completed levels leave the row
        else b->interactable = n == NivelActualPunto;
        if (i < NivelesMapa.size()) {
            // The listener holds a Ref instead of a bare this and tests it before the call, so a
            // click that comes after this component is gone does nothing.
            eng::Ref<MapaNivelManager> self(this);
            b->onClick.addListener([self, n] {
                if (self) self->AbrirPanelDescripcion(n);
            });
        }
    }
}

// Labels of levels beyond the current one keep the text and colour they had.
void MapaNivelManager::TextMisiones() {
    for (size_t i = 0; i < TextNivelCompletado.size(); ++i) {
        eng::Text* t = TextNivelCompletado[i].tryGet();
        if (!t) continue;
        const int n = static_cast<int>(i);
        if (n < NivelActualPunto) {
            t->setText("Completed");
            t->color = kVerde;
        } else if (n == NivelActualPunto) {
            t->setText("Current");
            t->color = kAmarillo;
        }
    }
}

// Closing the panels also clears their taps, so the next tap on a level shows its panel again
// instead of launching it.
void MapaNivelManager::MostrarTextInformation() {
    for (size_t i = 0; i < PanelesDescripcion.size(); ++i) {
        if (TextInformation) TextInformation->object().setActive(true);
        Mostrar(PanelesDescripcion[i], false);
        if (i < ToquesParaAbrir.size()) ToquesParaAbrir[i] = false;
    }
}

void MapaNivelManager::AbrirPanelDescripcion(int Index) {
    if (lanzando_ || world().sceneChangePending()) return;
    // Both lists must cover Index, since the code below reads them without another check. The
    // negative test comes first because the cast would turn -1 into a huge size_t.
    if (Index < 0 || static_cast<size_t>(Index) >= ToquesParaAbrir.size() ||
        static_cast<size_t>(Index) >= PanelesDescripcion.size())
        return;
    const size_t elegido = static_cast<size_t>(Index);
    // Clearing the other levels' flags makes two taps launch only when they fall on the same level
    // in a row: taps on 1, 2 and 1 again show three panels and launch nothing.
    for (size_t i = 0; i < PanelesDescripcion.size(); ++i) {
        if (i == elegido) continue;
        if (TextInformation) TextInformation->object().setActive(false);
        Mostrar(PanelesDescripcion[i], false);
        if (i < ToquesParaAbrir.size()) ToquesParaAbrir[i] = false;
        if (i < BotonNiveles.size() && BotonNiveles[i])
            if (auto* imagen = BotonNiveles[i]->getComponent<eng::Image>()) imagen->color = eng::Color::white();
    }

    if (ToquesParaAbrir[elegido]) {
        // The second tap: off it goes, and nothing else may be started or closed meanwhile.
        BloquearEntrada();
        // Announced already here because loadScene itself is called only after the countdown.
        world().announceSceneChange();
        if (botonpaneles) {
            botonpaneles->DescripcionPanelLevels();
            // Starting a map level is a first game after the tutorial as much as the endless button is.
            botonpaneles->TutorialPrimeraPartida();
        }
        if (movimientoDeInicio) movimientoDeInicio->RotarYSubir();
        startRoutine(CargarTrasEspera(Index), "Cargar");
        return;
    }
    if (SonidoAbrirPanelNivel) SonidoAbrirPanelNivel->play();
    Mostrar(PanelesDescripcion[elegido], true);
    ToquesParaAbrir[elegido] = true;
    if (elegido < BotonNiveles.size() && BotonNiveles[elegido])
        if (auto* imagen = BotonNiveles[elegido]->getComponent<eng::Image>()) imagen->color = NarajaFuerte;
}

void MapaNivelManager::BloquearEntrada() {
    lanzando_ = true;
    // A locked level keeps its button switched on: it takes no input anyway, and a
    // switched-off button loses the dimmed look that tells it is locked.
    auto bloqueado = [&](const eng::Button* b) {
        // Locked means not interactable and listed in BotonNiveles; a button elsewhere that is not
        // interactable gets switched off like the rest.
        return !b->interactable &&
               std::any_of(BotonNiveles.begin(), BotonNiveles.end(), [&](const auto& r) { return r.tryGet() == b; });
    };
    for (eng::Button* b : world().findObjectsOfType<eng::Button>(true))
        if (!bloqueado(b)) b->setEnabled(false);
    for (eng::KeyShortcut* k : world().findObjectsOfType<eng::KeyShortcut>(true)) k->setEnabled(false);
}

eng::Routine MapaNivelManager::CargarTrasEspera(int index) {
    // The tapped level's label counts the wait down: the second tap was taken.
    eng::Ref<eng::Text> etiqueta;
    if (static_cast<size_t>(index) < TextNivelCompletado.size()) etiqueta = TextNivelCompletado[static_cast<size_t>(index)];
    // The wait is cut to whole seconds: a value of 3 would show 3, 2 and 1 for a second each, then
    // load.
    for (int quedan = static_cast<int>(kEsperaCarga); quedan > 0; --quedan) {
        menu::Escribir(etiqueta, std::to_string(quedan));
        co_await eng::WaitSeconds{1.0};
    }
    CargarEscena(index);
}

void MapaNivelManager::CargarEscena(int index) {
    if (index < 0 || static_cast<size_t>(index) >= NivelesMapa.size()) return;
    world().loadScene(NivelesMapa[static_cast<size_t>(index)]);
}

void MapaNivelManager::CentralizarScroll() { startRoutine(CentrarTrasEspera(0.5), "Centrar"); }

eng::Routine MapaNivelManager::CentrarTrasEspera(double espera) {
    eng::log::info("Iniciando corrutina para centrar scroll...");
    co_await eng::WaitSeconds{espera};
    co_await eng::NextFrame{};
    // Centrar measures rectangles, so the layout is brought up to date first; widths read before
    // that could be stale.
    if (eng::UiSystem* ui = eng::UiSystem::of(world())) ui->updateLayout();
    // Searching from the end finds the highest level that takes input; if there is none, k stays 0
    // and Centrar is given the first button.
    int k = 0;
    for (int i = static_cast<int>(BotonNiveles.size()) - 1; i >= 0; --i) {
        eng::Button* b = BotonNiveles[static_cast<size_t>(i)].tryGet();
        if (b && b->interactable) {
            k = i;
            break;
        }
    }
    eng::log::info("Último botón interactuable (desbloqueado): " + std::to_string(k));
    Centrar(k);
}

// Turns a place along the row into the 0 to 1 position of the scroll view. With x 900, a button
// 200 wide, a view of 800 and content of 2400, the travel is 1600 and the result (900 - 400 + 100)
// / 1600 = 0.375. Near the ends it is clamped: x 100 gives -200 / 1600, so 0.
float MapaNivelManager::PosicionCentrada(float x, float anchoBoton, float anchoVista, float anchoContenido) {
    const float recorrido = anchoContenido - anchoVista;
    if (recorrido <= 0) return 0;  // nothing to scroll: the row sits at its left
    return std::clamp((x - anchoVista / 2 + anchoBoton / 2) / recorrido, 0.0f, 1.0f);
}

void MapaNivelManager::Centrar(int k) {
    eng::UiSystem* ui = eng::UiSystem::of(world());
    eng::ScrollView* vista = scrollRect.tryGet();
    eng::Button* boton = k >= 0 && static_cast<size_t>(k) < BotonNiveles.size() ? BotonNiveles[static_cast<size_t>(k)].tryGet() : nullptr;
    eng::RectTransform* rect = boton ? boton->getComponent<eng::RectTransform>() : nullptr;
    if (!ui || !vista || !rect || !vista->content) {
        eng::log::warning("Índice fuera de rango o referencias nulas.");
        return;
    }
    // Widths in the content's reference pixels, like the anchored position.
    auto ancho = [&](eng::Object& o) {
        // A rectangle 300 wide at scale 1.5 counts as 200; a scale of 0 gives width 0 instead of a
        // division by zero.
        const float escala = ui->scaleOf(o).x;
        return escala != 0 ? ui->rectOf(o).w / escala : 0.0f;
    };
    // Used as a distance, so the sign of the anchored position does not matter: -900 and 900
    // scroll alike.
    const float x = std::abs(rect->anchoredPosition.x);
    const float bw = ancho(boton->object());
    const float vw = ancho(vista->viewportObject());
    const float cw = ancho(vista->content->object());
    const float posicion = PosicionCentrada(x, bw, vw, cw);
    vista->setHorizontalNormalizedPosition(posicion);
    eng::log::infof("[Scroll] Index: {}, PosX: {}, Normalized: {}", k, x, posicion);
}
