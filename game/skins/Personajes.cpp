/*
 * Turns the ownership counts in the player record into visible skins, cards, unlock flags and
 * one-time notices. awake copies the counts, and everything after that asks Propia, which reads
 * only those copies. A choice runs from Skins to Mostrar, which switches the bodies, swaps the
 * lobby model and can save. Unlocks run from ActualizarRebotes to DesbloquearSkins, then through a
 * queue that the closing routine empties. Selection and abilities use 1-based ids, while
 * ownership, flags, dots and notices use 0-based indices.
 */
#include "game/skins/Personajes.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/menus/AvisoInferior.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(Personajes)

namespace {

eng::IPreferences& prefs() { return *eng::platform().prefs; }

std::string claveSkin(int i) { return fmt::format("SaveSkin_{}", i); }
std::string claveNotificacion(int i) { return fmt::format("NotificacionMostrada_{}", i); }

// Entries past an array's end are skipped; a set entry whose object is gone
// stops the step like any missing reference.
template <typename T>
T* entrada(const std::vector<eng::Ref<T>>& lista, int i) {
    if (i < 0 || i >= static_cast<int>(lista.size())) return nullptr;
    return &*lista[static_cast<size_t>(i)];
}

// The scene lists may differ in length, so one loop over the skins can drive them all through
// this.
void mostrar(const std::vector<eng::Ref<eng::Object>>& lista, int i, bool visible) {
    if (eng::Object* o = entrada(lista, i)) o->setActive(visible);
}

bool tienePlayer(eng::Object& o) { return o.getComponentInChildren<Player>(true) != nullptr; }

}  // namespace

void Personajes::declare(eng::Fields<Personajes>& f) {
    f.field("player", &Personajes::player)
        .field("Rebote", &Personajes::Rebote)
        .field("skinPrefabs", &Personajes::skinPrefabs)
        .field("SpawnLobby", &Personajes::SpawnLobby)
        .field("SonidoPersonajes", &Personajes::SonidoPersonajes)
        .field("SkinHabilidades", &Personajes::SkinHabilidades)
        .field("SkinButton", &Personajes::SkinButton)
        .field("Panel", &Personajes::Panel)
        .field("PanelDescripcionHabilidad", &Personajes::PanelDescripcionHabilidad)
        .field("PuntoNotificacion", &Personajes::PuntoNotificacion)
        .field("NotificacionPanel", &Personajes::NotificacionPanel)
        .field("SonidoNitificacionPanel", &Personajes::SonidoNitificacionPanel)
        .field("PAnelMostrado", &Personajes::PAnelMostrado)
        .method("CargarDatoPersonajes", &Personajes::CargarDatoPersonajes)
        .method("CompraCompletada", &Personajes::CompraCompletada)
        .method("Skins", &Personajes::Skins)
        .method("ActivarHabilidad", &Personajes::ActivarHabilidad)
        .method("ActualizarRebotes", &Personajes::ActualizarRebotes)
        .method("DesbloquearSkins", &Personajes::DesbloquearSkins)
        .method("PuntoNoficion", &Personajes::PuntoNoficion);
}

void Personajes::awake() { CargarDatoPersonajes(); }

void Personajes::CargarDatoPersonajes() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    Bolon = d.BolonData;
    Marceano = d.MarceanoData;
    Playa = d.PlayaData;
    Pollo = d.PolloData;
    Poke = d.PokeData;
    Byakugan = d.ByakuganData;
    SharingamItachi = d.SharingamItachiData;
    Conejo = d.ConejoPlayerData;
    NinjaRojo = d.NinjaRojoData;
    NarutoSabio = d.NarutoSabioData;
}

void Personajes::CompraCompletada() {
    // The copies must be renewed first, or the refresh would decide on the old counts and miss the
    // purchase.
    CargarDatoPersonajes();
    ActualizarRebotes();
}

// The numbers are positions in the scene lists, not the order in which the counts are loaded: Poke
// is 3 and Pollo is 4. Index 0 needs no count, so there is always an owned skin to fall back on.
bool Personajes::Propia(int i) const {
    switch (i) {
        case 0: return true;
        case 1: return Marceano > 0;
        case 2: return Playa > 0;
        case 3: return Poke > 0;
        case 4: return Pollo > 0;
        case 5: return SharingamItachi > 0;
        case 6: return Conejo > 0;
        case 7: return Bolon > 0;
        case 8: return Byakugan > 0;
        case 9: return NinjaRojo > 0;
        case 10: return NarutoSabio > 0;
        default: return false;
    }
}

void Personajes::start() {
    const int n = cantidadSkins();
    // Sized before CargarSkin, which loads only as many flags as the vector holds.
    Desbloqueado.assign(static_cast<size_t>(n), false);
    CargarSkin();
    for (int i = 0; i < static_cast<int>(Panel.size()); ++i) mostrar(Panel, i, false);

    const int guardada = prefs().GetInt("SkinSeleccionada", 1);
    // With 5 bodies and a stored 8, this test fails because 8 > 5. The next one passes if Bolon
    // (index 7) is owned, so skin 1 is shown and 8 stays stored.
    if (EsIdValido(guardada, n) && Propia(guardada - 1)) {
        Mostrar(guardada, true);
    } else if (EsIdValido(guardada, kSkinsConocidas) && Propia(guardada - 1)) {
        // An owned skin this scene has no body for: skin 1 climbs here, and the
        // player's choice stays for the scenes that have it.
        Mostrar(1, false);
    } else {
        Mostrar(1, true);  // nothing stored, out of range, or not owned
    }

    for (int i = 0; i < static_cast<int>(SkinHabilidades.size()); ++i) {
        eng::Button* b = entrada(SkinButton, i);
        if (!b) continue;
        // The listener checks this reference when clicked, so a click after the component has gone
        // does nothing.
        eng::Ref<Personajes> self(this);
        const int id = i + 1;
        b->onClick.addListener([self, id] {
            if (self) self->Skins(id);
        });
    }
    // Needs the loaded flags: with them still false, every owned skin would pass through the
    // unlock step again.
    ActualizarRebotes();
}

void Personajes::Skins(int id) {
    // An id without a body is ignored and the current skin stays; an unowned one falls back to
    // skin 1.
    if (!EsIdValido(id, cantidadSkins())) return;
    // A stray button or an edited store never puts an unowned skin on.
    if (!Propia(id - 1)) id = 1;
    Mostrar(id, true);
}

void Personajes::Mostrar(int id, bool guardar) {
    const int n = cantidadSkins();
    // Everything goes off before the chosen entry goes on, so no earlier body or ability stays
    // active beside it.
    for (int i = 0; i < n; ++i) {
        mostrar(skinPrefabs, i, false);
        mostrar(SkinHabilidades, i, false);
    }
    mostrar(skinPrefabs, id - 1, true);
    mostrar(SkinHabilidades, id - 1, true);
    seleccionada_ = id;
    InstanciarSkin(id);
    mostrar(PuntoNotificacion, id - 1, false);
    if (guardar) SelecionarSkin(id);
}

void Personajes::InstanciarSkin(int skinId) {
    if (eng::Object* viejo = SkinActual.tryGet()) world().destroy(*viejo);
    // Cleared before the early returns below, so a skin without a lobby model leaves no reference
    // to the previous one.
    SkinActual = {};
    if (!EsIdValido(skinId, cantidadSkins()) || !SpawnLobby) return;
    eng::Object& original = *skinPrefabs[static_cast<size_t>(skinId - 1)];
    // The lobby shows a look, never a second character.
    if (tienePlayer(original)) return;
    // Under the lobby point, so a lobby point that moves (the menu's standing
    // character, launched into a map level) takes its look along.
    SkinActual = &world().instantiate(original, SpawnLobby->position(), SpawnLobby->rotation(), &SpawnLobby->object());
    SkinActual->setActive(true);
}

// Both keys get the same id, so choosing a skin also resets a separately chosen ability.
void Personajes::SelecionarSkin(int skinId) {
    prefs().SetInt("SkinSeleccionada", skinId);
    prefs().SetInt("Habilidad", skinId);
    prefs().Save();
}

// Changes the ability alone: the body and SkinSeleccionada stay as they are until the next
// Mostrar.
void Personajes::ActivarHabilidad(int SkinId) {
    Habilidades(SkinId);
    prefs().SetInt("Habilidad", SkinId);
    prefs().Save();
}

void Personajes::Habilidades(int id) {
    // An id outside the list matches no entry and leaves all abilities off.
    for (int i = 0; i < static_cast<int>(SkinHabilidades.size()); ++i) mostrar(SkinHabilidades, i, i == id - 1);
}

void Personajes::ActualizarRebotes() {
    const int n = cantidadSkins();
    for (int i = 0; i < n; ++i) {
        const bool propia = Propia(i);
        mostrar(Panel, i, propia);
        mostrar(PanelDescripcionHabilidad, i, propia);
        if (propia) DesbloquearSkins(i);
    }
}

void Personajes::DesbloquearSkins(int id) {
    // Index 0 is excluded because the default skin is never unlocked. The flag bound also covers a
    // call made before start has sized the vector.
    if (id < 1 || id >= cantidadSkins() || id >= static_cast<int>(Desbloqueado.size())) return;
    if (!Desbloqueado[static_cast<size_t>(id)]) {
        // Set before the nested pass, which would otherwise come back here for the same skin
        // without end.
        Desbloqueado[static_cast<size_t>(id)] = true;
        SaveSkin();
        // The nested pass meets this skin again with its flag set and shows its
        // notice and dot there; it also unlocks any other newly owned skin.
        ActualizarRebotes();
        return;
    }
    // The key is written only when the notice is shown, so one still queued when the scene ends is
    // offered again at the next start.
    if (id < static_cast<int>(NotificacionPanel.size()) && !prefs().HasKey(claveNotificacion(id))) {
        const bool esperando = std::find(notificacionesEnEspera_.begin(), notificacionesEnEspera_.end(), id) !=
                               notificacionesEnEspera_.end();
        // If skins 1 and 2 become owned together, 1 takes the spot and 2 is queued. Later passes
        // of the same refresh find 2 waiting and do not add it twice.
        if (notificacionAbierta_ < 0) MostrarNotificacion(id);
        else if (id != notificacionAbierta_ && !esperando) notificacionesEnEspera_.push_back(id);
    }
    mostrar(PuntoNotificacion, id, true);
}

void Personajes::MostrarNotificacion(int id) {
    // The spot is claimed even if the notice must still wait, so another unlock meanwhile joins
    // the queue instead of starting a second wait.
    notificacionAbierta_ = id;
    if (AvisoInferiorOcupado(world())) {
        startRoutine(EsperarAvisoInferior(id), "EsperarAvisoInferior");
        return;
    }
    EnsenarNotificacion(id);
}

// The condition is tested again after each wake, in case the spot has been taken once more.
eng::Routine Personajes::EsperarAvisoInferior(int id) {
    while (AvisoInferiorOcupado(world())) co_await eng::WaitUntil{[this] { return !AvisoInferiorOcupado(world()); }};
    EnsenarNotificacion(id);
}

bool Personajes::NotificacionEnPantalla() const {
    if (notificacionAbierta_ < 0 || notificacionAbierta_ >= static_cast<int>(NotificacionPanel.size())) return false;
    const eng::Object* o = NotificacionPanel[static_cast<size_t>(notificacionAbierta_)].tryGet();
    return o && o->activeSelf();
}

void Personajes::EnsenarNotificacion(int id) {
    // DesbloquearSkins tested the id against this list before showing or queueing it.
    NotificacionPanel[static_cast<size_t>(id)]->setActive(true);
    if (SonidoNitificacionPanel) SonidoNitificacionPanel->play();
    startRoutine(CerrarTiempoPanelNotificacion(2, id), "CerrarTiempoPanelNotificacion");
    prefs().SetInt(claveNotificacion(id), 1);
    // Kept at once: a crash right after must not show the notice again.
    prefs().Save();
}

void Personajes::PuntoNoficion(int id) { mostrar(PuntoNotificacion, id, false); }

void Personajes::SaveSkin() {
    for (size_t i = 0; i < Desbloqueado.size(); ++i) prefs().SetInt(claveSkin(static_cast<int>(i)), Desbloqueado[i] ? 1 : 0);
    prefs().Save();
}

void Personajes::CargarSkin() {
    // A missing key counts as locked.
    for (size_t i = 0; i < Desbloqueado.size(); ++i) Desbloqueado[i] = prefs().GetInt(claveSkin(static_cast<int>(i)), 0) == 1;
}

// The float is ignored; the notice stays two seconds.
eng::Routine Personajes::CerrarTiempoPanelNotificacion(float, int SkinId) {
    co_await eng::WaitSeconds{2.0};
    mostrar(NotificacionPanel, SkinId, false);
    // The spot is freed first, so with an empty queue the next unlock shows directly; otherwise
    // the oldest waiting notice claims it again.
    notificacionAbierta_ = -1;
    if (notificacionesEnEspera_.empty()) co_return;
    const int siguiente = notificacionesEnEspera_.front();
    notificacionesEnEspera_.erase(notificacionesEnEspera_.begin());
    MostrarNotificacion(siguiente);
}
