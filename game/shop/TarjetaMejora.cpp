/*
 * Runs the upgrade cards: it loads a card's copies from the record, draws price and level, sells
 * levels and shows the unlock notice once. The cards reach it through virtual accessors, and a
 * null accessor switches the matching step off. A sale changes the copies first, saves them
 * through Escribir, and puts them back if the save fails. Whether the notice was shown is kept in
 * the preferences, apart from the record.
 */
#include "game/shop/TarjetaMejora.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/AssetLibrary.h"
#include "game/menus/AvisoInferior.h"
#include "game/menus/Visibilidad.h"
#include "game/shop/GuardadoSeguro.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"

namespace {

const eng::Color kAzul{0, 0, 1, 1};
const eng::Color kBlanco{1, 1, 1, 1};

// The initialiser runs once at program start and exists for its side effect, adding the scene
// check; the bool is just something to initialise.
const bool kRevisionRegistrada = [] {
    eng::AssetLibrary::addSceneCheck([](const eng::World& w, const std::string& file, std::vector<std::string>& faults) {
        for (auto& o : w.objects())
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<const TarjetaMejora*>(c.get()); t && t->BotonAtadoEnEscena())
                    faults.push_back(file + ": object '" + o->path() + "': the level button of " +
                                     std::string(t->typeName()) +
                                     " is bound to the card in the scene as well; the card binds it itself, so "
                                     "each press would charge twice");
    });
    return true;
}();

}  // namespace

bool TarjetaMejora::BotonAtadoEnEscena() const {
    // The accessors are not const, so the cast is needed to ask for the button; nothing is changed
    // through it.
    auto* self = const_cast<TarjetaMejora*>(this);
    eng::Ref<eng::Button>* b = self->BotonNivel();
    if (!b || !b->tryGet()) return false;
    for (const eng::Binding& binding : (*b)->onClick.bindings())
        if (binding.target.tryGet() == this) return true;
    return false;
}

// Indexed by the level held now, not the one bought: level 0 pays 500 to reach 1, level 4 pays
// 4500 to reach 5, and level 5 has no price.
std::optional<int> TarjetaMejora::PrecioDe(int nivel) {
    static constexpr std::array<int, 5> kPrecios = {500, 1000, 2000, 3500, 4500};
    if (nivel < 0 || nivel >= static_cast<int>(kPrecios.size())) return std::nullopt;
    return kPrecios[nivel];
}

void TarjetaMejora::start() {
    // Must come first: the panel, price, text and flame below all read the copies it fills.
    CargarDatos();
    const bool niveles = CopiaNivel() != nullptr;
    if (CopiaCantidad()) ActivarPaneles();
    if (niveles) {
        MostrarPrecio();
        ActualizarNivelText();
        if (eng::Ref<eng::Button>* b = BotonNivel(); b && b->tryGet())
            (*b)->onClick.addListener([this] { SubirNivel(); });
        if (OcultaInsuficienteAlEmpezar()) menu::Mostrar(PanelInsuficiente, false);
        if (!DatosManager) DatosManager = world().findObjectOfType<CargarDatosManager>(true);
    }
    if (bool* n = BanderaNotificado(); n && ClaveNotificado())
        *n = eng::platform().prefs->GetInt(ClaveNotificado(), 0) == 1;
    if (niveles) {
        // The flame shows the top level from the card's next start on.
        if (*CopiaNivel() == kNivelMaximo) Fuego->play();
        else Fuego->stop();
    }
}

void TarjetaMejora::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    // Reads the file again, so changes made to the shared record but not saved are dropped.
    d.Load();
    Leer(d);
    // A hand-edited or damaged record must not show a level the ladder lacks.
    if (int* nivel = CopiaNivel()) *nivel = std::clamp(*nivel, 0, kNivelMaximo);
    if (CopiaNivel()) ActualizarNivelText();
}

void TarjetaMejora::ActivarPaneles() {
    int* cantidad = CopiaCantidad();
    if (eng::Ref<eng::Object>* p = ObjetoPanel(); p && cantidad) menu::Mostrar(*p, *cantidad > 0);
}

void TarjetaMejora::ActualizarNivelText() {
    int* nivel = CopiaNivel();
    if (!nivel) return;
    menu::Escribir(TextNivel, *nivel == kNivelMaximo ? "Max" : std::to_string(*nivel));
}

void TarjetaMejora::MostrarPrecio() {
    int* nivel = CopiaNivel();
    if (!nivel) return;
    const std::array<eng::Ref<eng::Text>*, 5> marcas = {&N1, &N2, &N3, &N4, &N5};
    // The top level has no entry in the price list, so it is handled before PrecioDe is asked.
    if (*nivel == kNivelMaximo) {
        menu::Escribir(PrecioNivel, "Max");
        if (eng::Ref<eng::Button>* b = BotonNivel()) menu::Interactuable(*b, false);
    } else if (auto precio = PrecioDe(*nivel)) {
        menu::Escribir(PrecioNivel, std::to_string(*precio));
    } else {
        return;
    }
    // At level 0 no mark is current and the colours stay as the scene set them. At level 3, N3
    // turns blue and the other four white.
    if (*nivel == 0) return;
    for (int i = 0; i < 5; ++i)
        if (eng::Text* t = marcas[i]->tryGet()) t->color = (i + 1 == *nivel) ? kAzul : kBlanco;
}

// With 1200 coins at level 1 the price is 1000, leaving 200 coins and level 2. A level without a
// price is refused in the same way as too few coins.
void TarjetaMejora::SubirNivel() {
    int* coin = CopiaCoin();
    int* nivel = CopiaNivel();
    if (!coin || !nivel) return;
    auto precio = PrecioDe(*nivel);
    if (!precio || *coin < *precio) {
        menu::Mostrar(PanelInsuficiente, true);
        startRoutine(PanelInsuficienteTiempo(), "PanelInsuficienteTiempo");
        return;
    }
    // GuardarRegistro restores only the shared record; the card's copies have to be put back from
    // these.
    const int coinAntes = *coin, nivelAntes = *nivel;
    *coin -= *precio;
    *nivel += 1;
    // Saved first: a level-up is only played and shown once it is on disk.
    if (!Guardar()) {
        *coin = coinAntes;
        *nivel = nivelAntes;
        menu::Mostrar(PanelFalloGuardado, true);
        startRoutine(PanelFalloTiempo(), "PanelFalloTiempo");
        return;
    }
    menu::Sonar(SonidoLevel);
    MostrarPrecio();
    ActualizarNivelText();
}

bool TarjetaMejora::Guardar() {
    if (!GuardarRegistro([this](PlayerData& d) { Escribir(d); })) return false;
    if (CargarDatosManager* m = DatosManager.tryGet()) m->CargarDatos();
    return true;
}

void TarjetaMejora::GuardarDatos() { Guardar(); }

void TarjetaMejora::NotificacionDesbloqueo() {
    int* cantidad = CopiaCantidad();
    bool* notificado = BanderaNotificado();
    eng::Ref<eng::Object>* aviso = ObjetoNotificacion();
    // A card that offers a count and a flag must also offer a notice and a key, since both are
    // used below unchecked. The waiting flag keeps a second call from starting a second wait.
    if (!cantidad || !notificado || *cantidad <= 0 || *notificado || esperandoAviso_) return;
    if (AvisoInferiorOcupado(world())) {
        esperandoAviso_ = true;
        startRoutine(EsperarAvisoInferior(), "EsperarAvisoInferior");
        return;
    }
    // Shown before the test below, because an object that is itself inactive never counts as
    // active in the hierarchy.
    menu::Mostrar(*aviso, true);
    // A notice inside a hidden panel would be recorded as shown and never seen: it
    // counts only once it is on screen, and waits for a later purchase otherwise.
    eng::Object* o = aviso->tryGet();
    if (!o || !o->activeInHierarchy()) {
        menu::Mostrar(*aviso, false);
        return;
    }
    menu::Sonar(SonidoNotificar);
    *notificado = true;
    eng::platform().prefs->SetInt(ClaveNotificado(), 1);
    // Written out at once, so the notice does not return at the next start.
    eng::platform().prefs->Save();
    startRoutine(PanelDesbloqueadoTiempo(), "PanelDesbloqueadoTiempo");
}

eng::Routine TarjetaMejora::EsperarAvisoInferior() {
    while (AvisoInferiorOcupado(world())) co_await eng::WaitUntil{[this] { return !AvisoInferiorOcupado(world()); }};
    // Cleared before the call, which would otherwise return at its first test. If the spot has
    // been taken again, that call starts a new wait.
    esperandoAviso_ = false;
    NotificacionDesbloqueo();
}

// False when the card has no notice or none is bound.
bool TarjetaMejora::AvisoEnPantalla() {
    eng::Ref<eng::Object>* aviso = ObjetoNotificacion();
    const eng::Object* o = aviso ? aviso->tryGet() : nullptr;
    return o && o->activeSelf();
}

eng::Routine TarjetaMejora::PanelInsuficienteTiempo() {
    co_await eng::WaitSeconds{1.0};
    menu::Mostrar(PanelInsuficiente, false);
}

eng::Routine TarjetaMejora::PanelDesbloqueadoTiempo() {
    co_await eng::WaitSeconds{1.0};
    if (eng::Ref<eng::Object>* aviso = ObjetoNotificacion()) menu::Mostrar(*aviso, false);
}

eng::Routine TarjetaMejora::PanelFalloTiempo() {
    co_await eng::WaitSeconds{2.0};
    menu::Mostrar(PanelFalloGuardado, false);
}
