/*
 * Turns an opened store page into a one-time skin reward. Opening the page raises a counter,
 * update() polls that counter to unlock the claim button, and the claim adds one to Marceano and
 * saves it. The counter and the claimed flag live only in this component, while the skin count
 * goes through the shared PlayerData record. After saving, the other components found in the scene
 * reload, so that they show the new count.
 */
#include "game/menus/Calificar.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PageOpener.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/ui/Button.h"
#include "game/menus/BotonPaneles.h"
#include "game/menus/Visibilidad.h"
#include "game/player/Player.h"
#include "game/shop/CanvaPrincipal.h"
#include "game/shop/Tienda.h"
#include "game/skins/Personajes.h"
#include "game/state/PlayerData.h"
#include "game/state/Saldo.h"

PJ_REGISTER_COMPONENT(Calificar)

void Calificar::declare(eng::Fields<Calificar>& f) {
    f.field("PanelCalificar", &Calificar::PanelCalificar)
        .field("ReclamarPlayer", &Calificar::ReclamarPlayer)
        .method("LinkPlayStore", &Calificar::LinkPlayStore)
        .method("ReclamarMarceano", &Calificar::ReclamarMarceano)
        .method("CargarDatos", &Calificar::CargarDatos);
}

std::string Calificar::DireccionDeLaTienda() {
    const eng::LinkSettings links = eng::projectSettings().links;
    return links.store + "/store/apps/details?id=" + links.packageId;
}

void Calificar::start() {
    CargarDatos();
    menu::Mostrar(PanelCalificar, false);
    menu::Interactuable(ReclamarPlayer, false);
    tienda = world().findObjectOfType<Tienda>(true);
    canvaPrincipal = world().findObjectOfType<CanvaPrincipal>(true);
    personajes = world().findObjectOfType<Personajes>(true);
    botonPaneles = world().findObjectOfType<BotonPaneles>(true);
    if (eng::Button* b = ReclamarPlayer.tryGet()) b->onClick.addListener([this] { ReclamarMarceano(); });
}

void Calificar::update() {
    // Looked up again each frame until one is found; the other references are resolved once, in
    // start().
    if (!player) player = world().findObjectOfType<Player>();
    menu::Interactuable(ReclamarPlayer, PuedeReclamar());
}

// Two openings and one claim leave PuntoToques at 2 but reclamado_ true, so the result stays false
// however often the page is opened again.
bool Calificar::PuedeReclamar() const { return PuntoToques > 0 && !reclamado_; }

// The argument is ignored: the address comes from the project settings.
void Calificar::LinkPlayStore(std::string) {
    // Only a page actually handed to the platform counts as the way to a rating.
    if (eng::platform().pages->open(DireccionDeLaTienda())) PuntoToques += 1;
}

void Calificar::ReclamarMarceano() {
    // The reward is for the rating, once: a second press would only pile up the count.
    if (!PuedeReclamar()) return;
    // Set before the reward is granted, so a further call to this method stops at the check above.
    reclamado_ = true;
    menu::Interactuable(ReclamarPlayer, false);
    Marceano = saldo::Sumar(Marceano, 1);
    if (Tienda* t = tienda.tryGet()) t->VerificarCompra();
    GuardarDatos();
}

void Calificar::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    Marceano = d.MarceanoData;
}

// Only the skin count is copied into the record; its other fields are saved as they stand. The
// copy and the save come before the reloads below, which would otherwise show the count from
// before the claim.
void Calificar::GuardarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.MarceanoData = Marceano;
    d.SaveData();
    CargarDatos();
    if (CanvaPrincipal* c = canvaPrincipal.tryGet()) c->CargarDatos();
    if (Personajes* p = personajes.tryGet()) {
        p->CargarDatoPersonajes();
        // The skin panel's cards, ability and unlock notice follow the new skin, as after a purchase.
        p->CompraCompletada();
    }
    if (Tienda* t = tienda.tryGet()) t->CargarDatos();
    if (Player* p = player.tryGet()) p->CargarDatos();
    if (BotonPaneles* b = botonPaneles.tryGet()) b->CargarDatos();
}
