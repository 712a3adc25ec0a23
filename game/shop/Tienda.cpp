/*
 * Sells hearts, coins, skins and advantage cards, paid in coins or crystals. Each buy method
 * passes an article to Comprar, which checks ownership, funds and room, charges the shop's own
 * copies and saves them. The sound, the hidden offer and the follow-up on skins or cards come only
 * after a successful save; a failed one puts the copies back. Those copies mirror the record, so
 * CargarDatos must have filled them before anything is bought, or the save would write zeros over
 * real progress.
 */
#include "game/shop/Tienda.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/menus/Visibilidad.h"
#include "game/shop/CoinVentajaManager.h"
#include "game/shop/CorazonManager.h"
#include "game/shop/EscudoManager.h"
#include "game/shop/EstrellaVentajaManager.h"
#include "game/shop/GuardadoSeguro.h"
#include "game/shop/TurboManager.h"
#include "game/skins/Personajes.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"
#include "game/state/Saldo.h"

PJ_REGISTER_COMPONENT(Tienda)

using menu::Mostrar;
using T = Tienda;

namespace {

// A row gives the balance that pays, the price, the copy that grows and by how much: here 100
// coins buy 6 hearts. The sound flag is off, so a refusal for lack of coins shows the panel
// silently.
constexpr T::Articulo kCorazones6{&T::CoinTienda, 100, &T::CorazonesTienda, 6, false, false, nullptr};
constexpr T::Articulo kCorazones10{&T::CoinTienda, 190, &T::CorazonesTienda, 10, false, true, nullptr};
// Here the coins are what is bought: 1 crystal is taken and 10 coins are added.
constexpr T::Articulo kCoin10{&T::CristalesTienda, 1, &T::CoinTienda, 10, false, true, nullptr};
constexpr T::Articulo kCoin50{&T::CristalesTienda, 5, &T::CoinTienda, 50, false, true, nullptr};
// The skins add 1 to a count that marks ownership and name no card, which sends Comprar to the
// catalogue once the sale is saved.
constexpr T::Articulo kPlaya{&T::CoinTienda, 500, &T::PlayerPlaya, 1, true, true, nullptr};
constexpr T::Articulo kPollo{&T::CoinTienda, 500, &T::PlayerPollo, 1, true, true, nullptr};
constexpr T::Articulo kMarceano{&T::CoinTienda, 8000, &T::PlayerMarceano, 1, true, true, nullptr};
constexpr T::Articulo kPoke{&T::CoinTienda, 8900, &T::PlayerPoke, 1, true, true, nullptr};
constexpr T::Articulo kByakugan{&T::CoinTienda, 15000, &T::PlayerByakugan, 1, true, true, nullptr};
constexpr T::Articulo kConejo{&T::CristalesTienda, 300, &T::PlayerConejo, 1, true, true, nullptr};
constexpr T::Articulo kNinja{&T::CristalesTienda, 650, &T::PlayerNinja, 1, true, true, nullptr};
constexpr T::Articulo kItachi{&T::CristalesTienda, 650, &T::PlayerItachi, 1, true, true, nullptr};
constexpr T::Articulo kNaruto{&T::CristalesTienda, 650, &T::PlayerNarutoSabio, 1, true, true, nullptr};

}  // namespace

// Registers the panels, sounds and operations under these strings. Data that names an operation
// must match the spelling exactly, ComprarCorazobVentaja included. The balances, the cards and
// DatosManager are not listed, because start finds or loads them.
void Tienda::declare(eng::Fields<Tienda>& f) {
    f.field("PanelPlayerPlaya", &T::PanelPlayerPlaya)
        .field("PanelPlayerPollo", &T::PanelPlayerPollo)
        .field("PanelPlayerMarceano", &T::PanelPlayerMarceano)
        .field("PanelPlayerPoke", &T::PanelPlayerPoke)
        .field("PanelPlayerConejo", &T::PanelPlayerConejo)
        .field("PanelPlayerNinja", &T::PanelPlayerNinja)
        .field("PanelPlayerItachi", &T::PanelPlayerItachi)
        .field("PanelPlayerNaruto", &T::PanelPlayerNaruto)
        .field("PanelPlayerByakugan", &T::PanelPlayerByakugan)
        .field("PanelEstrellaVentaja", &T::PanelEstrellaVentaja)
        .field("PanelCoinVentaja", &T::PanelCoinVentaja)
        .field("PanelEscudo", &T::PanelEscudo)
        .field("PanelCorazonVentaja", &T::PanelCorazonVentaja)
        .field("TurboPanel", &T::TurboPanel)
        .field("SonidoGastoMoneda", &T::SonidoGastoMoneda)
        .field("InsuficienteSonido", &T::InsuficienteSonido)
        .field("PanelInsuficiente", &T::PanelInsuficiente)
        .field("PanelFalloGuardado", &T::PanelFalloGuardado)
        .method("CargarDatos", &T::CargarDatos)
        .method("VerificarCompra", &T::VerificarCompra)
        .method("Comprar6Corazones", &T::Comprar6Corazones)
        .method("Comprar10Corazones", &T::Comprar10Corazones)
        .method("Comprar10Coin", &T::Comprar10Coin)
        .method("Comprar50Coin", &T::Comprar50Coin)
        .method("ComprarPlayerPlaya", &T::ComprarPlayerPlaya)
        .method("ComprarPlayerPollo", &T::ComprarPlayerPollo)
        .method("ComprarPlayerMarceano", &T::ComprarPlayerMarceano)
        .method("ComprarPlayerPoke", &T::ComprarPlayerPoke)
        .method("ComprarPlayerByakugan", &T::ComprarPlayerByakugan)
        .method("ComprarPlayerConejo", &T::ComprarPlayerConejo)
        .method("ComprarPlayerNinja", &T::ComprarPlayerNinja)
        .method("ComprarPlayerItachi", &T::ComprarPlayerItachi)
        .method("ComprarPlayerNaruto", &T::ComprarPlayerNaruto)
        .method("ComprarEstrellaVentaja", &T::ComprarEstrellaVentaja)
        .method("ComprarCoinVentaja", &T::ComprarCoinVentaja)
        .method("ComprarEscudoVentaja", &T::ComprarEscudoVentaja)
        .method("ComprarCorazobVentaja", &T::ComprarCorazobVentaja)
        .method("ComprarTurboVentaja", &T::ComprarTurboVentaja);
}

void Tienda::start() {
    CargarDatos();
    // The cards sit in panels hidden until opened: they are found hidden or not.
    EstrellaManager = world().findObjectOfType<EstrellaVentajaManager>(true);
    // The leading colons are needed: inside the class the plain name means the member, not the
    // card's type.
    CoinVentajaManager = world().findObjectOfType<::CoinVentajaManager>(true);
    escudoManager = world().findObjectOfType<EscudoManager>(true);
    corazonManager = world().findObjectOfType<CorazonManager>(true);
    turbomanager = world().findObjectOfType<TurboManager>(true);
    DatosManager = world().findObjectOfType<CargarDatosManager>(true);
}

// Refreshes every copy that Guardar writes. It has to run again after other code changes the
// record, or the next purchase would put the older values back.
void Tienda::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    CorazonesTienda = d.corazones;
    CoinTienda = d.CoinData;
    CristalesTienda = d.CristalData;
    PlayerPlaya = d.PlayaData;
    PlayerPollo = d.PolloData;
    PlayerMarceano = d.MarceanoData;
    PlayerPoke = d.PokeData;
    PlayerConejo = d.ConejoPlayerData;
    PlayerNinja = d.NinjaRojoData;
    PlayerItachi = d.SharingamItachiData;
    PlayerNarutoSabio = d.NarutoSabioData;
    PlayerByakugan = d.ByakuganData;
    EstrellaVentaja = d.EstrellaVentajaData;
    CoinVentajaCantidad = d.CoinVentajaData;
    EscudoCantidad = d.CantidaddEscudoData;
    CorazonVenatjaTienda = d.CorazonVentaja;
    TurboCantidad = d.TurboCantidadData;
    // Hides the offers of what is already owned, using the counts just loaded.
    VerificarCompra();
}

// Writes all the copies, not just the two a purchase touched, so this list must match the one in
// CargarDatos: a field saved here but not loaded there would be stored as the copy's initial
// value.
bool Tienda::Guardar() {
    bool ok = GuardarRegistro([this](PlayerData& d) {
        d.corazones = CorazonesTienda;
        d.CoinData = CoinTienda;
        d.CristalData = CristalesTienda;
        d.PlayaData = PlayerPlaya;
        d.PolloData = PlayerPollo;
        d.MarceanoData = PlayerMarceano;
        d.PokeData = PlayerPoke;
        d.ConejoPlayerData = PlayerConejo;
        d.NinjaRojoData = PlayerNinja;
        d.SharingamItachiData = PlayerItachi;
        d.NarutoSabioData = PlayerNarutoSabio;
        d.ByakuganData = PlayerByakugan;
        d.EstrellaVentajaData = EstrellaVentaja;
        d.CoinVentajaData = CoinVentajaCantidad;
        d.CantidaddEscudoData = EscudoCantidad;
        d.CorazonVentaja = CorazonVenatjaTienda;
        d.TurboCantidadData = TurboCantidad;
    });
    // The manager reloads only after a successful save, so it never picks up a refused purchase
    // from here.
    if (ok)
        if (CargarDatosManager* m = DatosManager.tryGet()) m->CargarDatos();
    return ok;
}

// Drops the result: on failure the copies stay as they are, and only the log tells.
void Tienda::GuardarDatos() { Guardar(); }

// Only ever hides: a count of 0 leaves its panel as it was. The counts are copied into the list at
// the call, so it must be called after they change.
void Tienda::VerificarCompra() {
    const std::pair<int, const eng::Ref<eng::Object>*> items[] = {
        {PlayerPlaya, &PanelPlayerPlaya},           {PlayerPollo, &PanelPlayerPollo},
        {PlayerMarceano, &PanelPlayerMarceano},     {PlayerPoke, &PanelPlayerPoke},
        {PlayerConejo, &PanelPlayerConejo},         {PlayerNinja, &PanelPlayerNinja},
        {PlayerItachi, &PanelPlayerItachi},         {PlayerNarutoSabio, &PanelPlayerNaruto},
        {PlayerByakugan, &PanelPlayerByakugan},     {EstrellaVentaja, &PanelEstrellaVentaja},
        {CoinVentajaCantidad, &PanelCoinVentaja},   {EscudoCantidad, &PanelEscudo},
        {CorazonVenatjaTienda, &PanelCorazonVentaja}, {TurboCantidad, &TurboPanel}};
    for (auto& [cantidad, panel] : items)
        if (cantidad > 0) Mostrar(*panel, false);
}

// With 2100 coins, the 500-coin Playa skin leaves 1600 and raises its count from 0 to 1. The tests
// run before anything is charged, so a refusal has nothing to undo.
void Tienda::Comprar(const Articulo& a) {
    // References into the shop's own members, so the changes below are what Guardar writes.
    int& pago = this->*a.pago;
    int& destino = this->*a.destino;
    // Tested before the funds, so an owned article never brings up the insufficient-funds panel.
    // Hearts and coins skip this and can be bought again and again.
    if (a.unico && destino > 0) {
        // Owned already (its panel is hidden; a binding or key reached it anyway).
        eng::log::info("Tienda: ya lo tienes");
        VerificarCompra();
        return;
    }
    // Having exactly the price is enough, and the balance then ends at 0.
    if (pago < a.precio) {
        if (a.sonidoInsuficiente) menu::Sonar(InsuficienteSonido);
        Mostrar(PanelInsuficiente, true);
        startRoutine(PanelInsuficienteTiempo(0), "PanelInsuficienteTiempo");
        return;
    }
    if (!saldo::Cabe(destino, a.cantidad)) {
        // The balance would pass the largest value it can hold: nothing is charged, and the
        // tap is answered as any refused purchase is, with no panel (the funds are there).
        if (a.sonidoInsuficiente) menu::Sonar(InsuficienteSonido);
        eng::log::info("Tienda: el saldo ya está al máximo");
        return;
    }
    // Kept for the failure branch: GuardarRegistro repairs the shared record but not these copies,
    // and a later save would otherwise write the failed purchase.
    const int pagoAntes = pago, destinoAntes = destino;
    pago -= a.precio;
    destino += a.cantidad;
    // Saved first: a purchase is only played and shown once it is on disk.
    if (!Guardar()) {
        pago = pagoAntes;
        destino = destinoAntes;
        Mostrar(PanelFalloGuardado, true);
        startRoutine(PanelFalloTiempo(), "PanelFalloTiempo");
        return;
    }
    menu::Sonar(SonidoGastoMoneda);
    // Hearts and coins end here; they have no offer to hide and no card or skin to reveal.
    if (!a.unico) return;
    VerificarCompra();
    if (!a.tarjeta) {
        // A skin: the catalogue shows it, with its notice, now rather than at the next menu load.
        for (Personajes* p : world().findObjectsOfType<Personajes>(true)) p->CompraCompletada();
        return;
    }
    // A card that start did not find gives null, and the purchase stands without panel or notice.
    // Both calls read the card's own count, not the shop's, so the card must have been reloaded
    // with the saved count by now.
    if (TarjetaMejora* t = (this->*a.tarjeta)()) {
        t->ActivarPaneles();
        t->NotificacionDesbloqueo();
    }
}

// These five return the base type so that one kind of member pointer in an article can reach
// whichever card it needs.
TarjetaMejora* Tienda::TarjetaEstrella() const { return EstrellaManager.tryGet(); }
TarjetaMejora* Tienda::TarjetaCoin() const { return CoinVentajaManager.tryGet(); }
TarjetaMejora* Tienda::TarjetaEscudo() const { return escudoManager.tryGet(); }
TarjetaMejora* Tienda::TarjetaCorazon() const { return corazonManager.tryGet(); }
TarjetaMejora* Tienda::TarjetaTurbo() const { return turbomanager.tryGet(); }

// Methods without arguments, so each can be registered by name; the price and amount live in the
// article alone.
void Tienda::Comprar6Corazones() { Comprar(kCorazones6); }
void Tienda::Comprar10Corazones() { Comprar(kCorazones10); }
void Tienda::Comprar10Coin() { Comprar(kCoin10); }
void Tienda::Comprar50Coin() { Comprar(kCoin50); }
void Tienda::ComprarPlayerPlaya() { Comprar(kPlaya); }
void Tienda::ComprarPlayerPollo() { Comprar(kPollo); }
void Tienda::ComprarPlayerMarceano() { Comprar(kMarceano); }
void Tienda::ComprarPlayerPoke() { Comprar(kPoke); }
void Tienda::ComprarPlayerByakugan() { Comprar(kByakugan); }
void Tienda::ComprarPlayerConejo() { Comprar(kConejo); }
void Tienda::ComprarPlayerNinja() { Comprar(kNinja); }
void Tienda::ComprarPlayerItachi() { Comprar(kItachi); }
void Tienda::ComprarPlayerNaruto() { Comprar(kNaruto); }
// The temporary article lasts until Comprar returns, which is enough because the routines started
// there do not use it. Naming a card is what sets these five apart from the skins.
void Tienda::ComprarEstrellaVentaja() { Comprar({&T::CristalesTienda, 50, &T::EstrellaVentaja, 1, true, true, &T::TarjetaEstrella}); }
void Tienda::ComprarCoinVentaja() { Comprar({&T::CoinTienda, 2000, &T::CoinVentajaCantidad, 1, true, true, &T::TarjetaCoin}); }
void Tienda::ComprarEscudoVentaja() { Comprar({&T::CoinTienda, 8000, &T::EscudoCantidad, 1, true, true, &T::TarjetaEscudo}); }
// 500 coins raise the count from 0 to 1, which is the value above 0 that hides the offer here and
// shows the heart card.
void Tienda::ComprarCorazobVentaja() { Comprar({&T::CoinTienda, 500, &T::CorazonVenatjaTienda, 1, true, true, &T::TarjetaCorazon}); }
void Tienda::ComprarTurboVentaja() { Comprar({&T::CoinTienda, 1000, &T::TurboCantidad, 1, true, true, &T::TarjetaTurbo}); }

eng::Routine Tienda::PanelInsuficienteTiempo(float) {
    // Waits without blocking: Comprar has already returned while the panel is still up.
    co_await eng::WaitSeconds{1.0};
    Mostrar(PanelInsuficiente, false);
}

eng::Routine Tienda::PanelFalloTiempo() {
    // Only the panel is left to clear after the wait, since Comprar restored the balances before
    // starting this.
    co_await eng::WaitSeconds{2.0};
    Mostrar(PanelFalloGuardado, false);
}
