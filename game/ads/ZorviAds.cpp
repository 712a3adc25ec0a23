/*
 * Runs the cycle of load, show, reward and reload against the advert service, and keeps working
 * copies of the balances and daily advert counts held in PlayerData. A tap goes through Pedir,
 * which checks the state and limits and remembers the kind of reward before ShowAd. The service
 * answers through Oyente; a completed show grants the reward, counts it and saves, and then
 * another load is asked for. Because GuardarDatos writes the copies over the record, they must be
 * reloaded with CargarDatos after other code has changed it.
 */
#include "game/ads/ZorviAds.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/Visibilidad.h"
#include "game/player/Player.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"
#include "game/state/ReinicioDiario.h"
#include "game/state/Saldo.h"
#include "game/world/PanelFinal.h"

PJ_REGISTER_COMPONENT(ZorviAds)

// The service holds listeners weakly; this one lives and dies with its component, so an
// answer that arrives after the scene is gone is dropped by the service.
struct ZorviAds::Oyente : eng::AdvertListener {
    explicit Oyente(ZorviAds& z) : ads(z) {}
    // Answers are passed on unfiltered; the handlers that depend on the placement compare it with
    // adUnitId themselves.
    void onAdLoaded(const std::string& p) override { ads.OnZorviAdsAdLoaded(p); }
    void onAdFailedToLoad(const std::string& p, eng::AdError e, const std::string& m) override {
        ads.OnZorviAdsFailedToLoad(p, e, m);
    }
    void onShowFailure(const std::string& p, eng::AdError e, const std::string& m) override {
        ads.OnZorviAdsShowFailure(p, e, m);
    }
    void onShowStart(const std::string& p) override { ads.OnZorviAdsShowStart(p); }
    void onShowClick(const std::string& p) override { ads.OnZorviAdsShowClick(p); }
    void onShowComplete(const std::string& p, eng::AdCompletion c) override { ads.OnZorviAdsShowComplete(p, c); }
    ZorviAds& ads;
};

// The strings are the names the members are registered under, so changing one breaks whatever
// refers to it by that name, even though the code still compiles.
void ZorviAds::declare(eng::Fields<ZorviAds>& f) {
    f.field("AndroidID", &ZorviAds::AndroidID)
        .field("iosAdUnitId", &ZorviAds::iosAdUnitId)
        .field("AnunciosCorazon", &ZorviAds::AnunciosCorazon)
        .field("CorazonText", &ZorviAds::CorazonText)
        .field("AnunciosCristales", &ZorviAds::AnunciosCristales)
        .field("CristalesText", &ZorviAds::CristalesText)
        .field("AnunciosCoin", &ZorviAds::AnunciosCoin)
        .field("CoinText", &ZorviAds::CoinText)
        .field("MultiplicarX2Boton", &ZorviAds::MultiplicarX2Boton)
        .field("RevivirBoton", &ZorviAds::RevivirBoton)
        .method("MostrarAnuncioMonedas", &ZorviAds::MostrarAnuncioMonedas)
        .method("MostrarAnuncioCristales", &ZorviAds::MostrarAnuncioCristales)
        .method("MostrarAnuncioCorazones", &ZorviAds::MostrarAnuncioCorazones)
        .method("MultiplicarX2", &ZorviAds::MultiplicarX2)
        .method("MostrarAnuncioRevivir", &ZorviAds::MostrarAnuncioRevivir)
        .method("LoadAd", &ZorviAds::LoadAd)
        .method("ShowAd", &ZorviAds::ShowAd)
        .method("CargarDatos", &ZorviAds::CargarDatos);
}

namespace {

// An empty reference is skipped, since a scene need not have both run buttons.
void MostrarBoton(const eng::Ref<eng::Button>& b, bool visible) {
    if (eng::Button* boton = b.tryGet()) boton->object().setActive(visible);
}

}  // namespace

// The listener must exist before start, whose LoadAd hands it to the service. This member is the
// owning reference; dropping it ends the answers.
void ZorviAds::awake() { oyente_ = std::make_shared<Oyente>(*this); }

void ZorviAds::start() {
    // The record is loaded before the daily reset, because the reset saves all the copies: without
    // the load it would write the zero defaults over the player's balances.
    CargarDatos();
    VerificarReinicioDiario();
    TextCantidad();

    // Everything that offers an advert starts hidden and comes up in OnZorviAdsAdLoaded.
    menu::Mostrar(AnunciosCoin, false);
    menu::Mostrar(AnunciosCristales, false);
    menu::Mostrar(AnunciosCorazon, false);
    MostrarBoton(MultiplicarX2Boton, false);
    MostrarBoton(RevivirBoton, false);

    datosManager = world().findObjectOfType<CargarDatosManager>();
    panelfinal = world().findObjectOfType<PanelFinal>();

    const eng::IDevice* device = eng::platform().device;
    // Without a device the AndroidID placement is used. This has to be settled before LoadAd, and
    // the answers are matched against it.
    adUnitId = device && device->isIOS() ? iosAdUnitId : AndroidID;

    eng::IAdverts* ads = eng::platform().adverts;
    // The service belongs to the platform and can outlive this component, so a later scene may
    // find it already initialized.
    if (ads && !ads->isInitialized()) {
        const eng::AdvertSettings ajustes = eng::projectSettings().adverts;
        ads->initialize(ajustes.gameId, ajustes.testMode);
    }
    LoadAd();

    // The only binding of the double button: one bound in the scene as well would show twice.
    if (eng::Button* boton = MultiplicarX2Boton.tryGet()) boton->onClick.addListener([this] { MultiplicarX2(); });
}

void ZorviAds::update() {
    OcultarGruposAlLimite();
    // The lookup repeats each frame until a Player is found, so one that appears after start is
    // still picked up for the revive.
    if (!player) player = world().findObjectOfType<Player>();
}

// Only hides. Groups are brought up when a load succeeds, so a count that reaches 5 takes its
// group away on the next update.
void ZorviAds::OcultarGruposAlLimite() {
    if (AnuncioVistoCristales >= LimitesParaVer) menu::Mostrar(AnunciosCristales, false);
    if (AnuncioVistoCoin >= LimitesParaVer) menu::Mostrar(AnunciosCoin, false);
    if (AnuncioVistoCorazon >= LimitesParaVer) menu::Mostrar(AnunciosCorazon, false);
}

// ---------------------------------------------------------------- record

void ZorviAds::CargarDatos() {
    // Replaces the working copies with the record, so a change not yet passed to GuardarDatos is
    // lost here.
    PlayerData& d = PlayerData::Instance();
    d.Load();
    CoinAds = d.CoinData;
    CorazonesAds = d.corazones;
    CristalesAds = d.CristalData;
    RebotesReales = d.Rebote;
    AnuncioVistoCorazon = d.AnuncioVistoCorazonData;
    AnuncioVistoCoin = d.AnuncioVistoCoinData;
    AnuncioVistoCristales = d.AnuncioVistoCristalesData;
    AnuncioVistoX2 = d.AnuncioVistopX2Data;
    TextCantidad();
}

// Overwrites the shared record with this component's copies. Call it only when they are current,
// or it rolls back what other code has stored meanwhile.
void ZorviAds::GuardarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.CoinData = CoinAds;
    d.corazones = CorazonesAds;
    d.CristalData = CristalesAds;
    d.AnuncioVistoCorazonData = AnuncioVistoCorazon;
    d.AnuncioVistoCoinData = AnuncioVistoCoin;
    d.AnuncioVistoCristalesData = AnuncioVistoCristales;
    d.AnuncioVistopX2Data = AnuncioVistoX2;
    d.Rebote = RebotesReales;
    d.SaveData();
    // The hub is told after the save, so a reload it sets off finds the new values. During the
    // daily reset in start the reference is not yet filled and this step is skipped.
    if (CargarDatosManager* hub = datosManager.tryGet()) hub->CargarDatos();
}

void ZorviAds::TextCantidad() {
    // Shows adverts seen against the limit, such as "2/5". The double and the revive have no such
    // text.
    menu::Escribir(CorazonText, fmt::format("{0}/{1}", AnuncioVistoCorazon, LimitesParaVer));
    menu::Escribir(CristalesText, fmt::format("{0}/{1}", AnuncioVistoCristales, LimitesParaVer));
    menu::Escribir(CoinText, fmt::format("{0}/{1}", AnuncioVistoCoin, LimitesParaVer));
}

void ZorviAds::VerificarReinicioDiario() {
    // The process's one answer for today, whichever scene asks first (a run, the menu), shared
    // with the missions' daily hiding.
    if (!ReinicioDiario::Pendiente(ReinicioDiario::Acto::Anuncios)) return;
    // Only the day's counts go back to zero; the balances are saved again as they were loaded.
    AnuncioVistoCoin = 0;
    AnuncioVistoCristales = 0;
    AnuncioVistoCorazon = 0;
    AnuncioVistoX2 = 0;
    ReinicioDiario::Hecho(ReinicioDiario::Acto::Anuncios);
    GuardarDatos();
    eng::log::info("Datos diarios reiniciados por cambio de día (medianoche).");
}

// ---------------------------------------------------------------- requests

void ZorviAds::MostrarAnuncioMonedas() { Pedir(TipoRecompensa::Monedas); }
void ZorviAds::MostrarAnuncioCristales() { Pedir(TipoRecompensa::Cristales); }
void ZorviAds::MostrarAnuncioCorazones() { Pedir(TipoRecompensa::Corazones); }
void ZorviAds::MultiplicarX2() { Pedir(TipoRecompensa::Multiplicar); }
void ZorviAds::MostrarAnuncioRevivir() { Pedir(TipoRecompensa::Revivir); }

// Points into this component, so the caller can read or raise the count in place. Null for Revivir
// and Ninguna, which DentroDelLimite takes as having no limit.
int* ZorviAds::Contador(TipoRecompensa tipo) {
    switch (tipo) {
        case TipoRecompensa::Monedas: return &AnuncioVistoCoin;
        case TipoRecompensa::Cristales: return &AnuncioVistoCristales;
        case TipoRecompensa::Corazones: return &AnuncioVistoCorazon;
        case TipoRecompensa::Multiplicar: return &AnuncioVistoX2;
        default: return nullptr;
    }
}

bool ZorviAds::DentroDelLimite(TipoRecompensa tipo) {
    const int* visto = Contador(tipo);
    if (!visto) return true;
    // The double has two conditions: fewer than kLimiteX2 today, and a panel whose rewards are not
    // doubled yet. In a scene without a PanelFinal it is therefore refused.
    if (tipo == TipoRecompensa::Multiplicar) {
        const PanelFinal* panel = panelfinal.tryGet();
        return *visto < kLimiteX2 && panel && !panel->RecompenzaMultiplicada;
    }
    // With a limit of 5, a count of 4 allows one more advert; once that is counted, 5 < 5 fails.
    return *visto < LimitesParaVer;
}

void ZorviAds::Pedir(TipoRecompensa tipo) {
    // A second tap while an advert is on screen would retarget the reward being watched.
    if (mostrando_) {
        eng::log::info("Ya se está mostrando un anuncio.");
        return;
    }
    if (world().sceneChangePending()) {
        eng::log::info("La escena está cambiando: no se muestra el anuncio.");
        return;
    }
    if (!DentroDelLimite(tipo)) {
        eng::log::info("Límite diario de anuncios alcanzado.");
        return;
    }
    // Stored before the show because the service's answer carries a placement and an outcome, but
    // not the kind of reward.
    recompensaActual = tipo;
    ShowAd();
}

void ZorviAds::LoadAd() {
    eng::IAdverts* ads = eng::platform().adverts;
    if (!ads) return;
    // The listener is set again before loads and shows, so the answers come to this component even
    // if another one registered since. adLoaded changes when the answer arrives, not here.
    ads->setListener(oyente_);
    ads->load(adUnitId);
}

void ZorviAds::ShowAd() {
    eng::IAdverts* ads = eng::platform().adverts;
    if (!adLoaded || !ads) {
        eng::log::info("Anuncio aún no cargado.");
        return;
    }
    // Set before show(), so that an answer delivered from inside that call can clear it. Set
    // afterwards, the flag would stay true and Pedir would refuse every later tap.
    mostrando_ = true;
    ads->setListener(oyente_);
    ads->show(adUnitId);
}

// ---------------------------------------------------------------- service answers

void ZorviAds::OnZorviAdsAdLoaded(const std::string& placementId) {
    if (placementId != adUnitId) return;
    eng::log::info("Anuncio cargado correctamente.");
    adLoaded = true;
    // Groups at their limit never come up, not even for a frame.
    menu::Mostrar(AnunciosCoin, AnuncioVistoCoin < LimitesParaVer);
    // A count at its limit keeps its group down even though an advert is ready.
    menu::Mostrar(AnunciosCristales, AnuncioVistoCristales < LimitesParaVer);
    menu::Mostrar(AnunciosCorazon, AnuncioVistoCorazon < LimitesParaVer);
    MostrarBoton(MultiplicarX2Boton, DentroDelLimite(TipoRecompensa::Multiplicar));
    // The revive has no daily count, so a loaded advert is enough to offer it.
    MostrarBoton(RevivirBoton, true);
}

void ZorviAds::OnZorviAdsFailedToLoad(const std::string& placementId, eng::AdError error, const std::string& message) {
    const std::string linea = fmt::format("Error al cargar anuncio {0}: {1} - {2}", placementId, eng::adErrorName(error), message);
    // Nothing to show for now is the ordinary state of a run without a network (headless,
    // `--ads none`): a warning, so error lines keep meaning that something broke.
    if (error == eng::AdError::NoFill) eng::log::warning(linea);
    else eng::log::error(linea);
    // Without a loaded advert a tap would end in ShowAd's refusal, so the offers stay hidden until
    // a load succeeds.
    adLoaded = false;
    menu::Mostrar(AnunciosCoin, false);
    menu::Mostrar(AnunciosCristales, false);
    menu::Mostrar(AnunciosCorazon, false);
    MostrarBoton(MultiplicarX2Boton, false);
    MostrarBoton(RevivirBoton, false);
}

void ZorviAds::OnZorviAdsShowFailure(const std::string& placementId, eng::AdError error, const std::string& message) {
    eng::log::errorf("Error al mostrar anuncio {0}: {1} - {2}", placementId, eng::adErrorName(error), message);
    // Releases the block on new requests. A failed show grants nothing and leaves the day's count
    // alone.
    mostrando_ = false;
    recompensaActual = TipoRecompensa::Ninguna;
    // Cleared before LoadAd, so that an answer arriving during that call is not overwritten.
    adLoaded = false;
    LoadAd();
}

void ZorviAds::OnZorviAdsShowStart(const std::string&) {}
void ZorviAds::OnZorviAdsShowClick(const std::string&) {}

// Changes the copies or calls the panel or player; counting and saving are left to
// OnZorviAdsShowComplete.
bool ZorviAds::Otorgar(TipoRecompensa tipo) {
    switch (tipo) {
        case TipoRecompensa::Monedas: CoinAds = saldo::Sumar(CoinAds, kMonedasPorAnuncio); return true;
        case TipoRecompensa::Cristales: CristalesAds = saldo::Sumar(CristalesAds, kCristalesPorAnuncio); return true;
        case TipoRecompensa::Corazones: CorazonesAds = saldo::Sumar(CorazonesAds, kCorazonesPorAnuncio); return true;
        case TipoRecompensa::Multiplicar: {
            MostrarBoton(MultiplicarX2Boton, false);
            PanelFinal* panel = panelfinal.tryGet();
            // The panel may be gone or already doubled by the time the advert ends; returning
            // false keeps the daily count unchanged.
            if (!panel || panel->RecompenzaMultiplicada) return false;
            // The doubling comes before the call that banks the run, so the banked amounts are the
            // doubled ones.
            panel->MultiplicarX2Recompensas();
            panel->PasarResultadoAreales();
            // The panel's save just banked the run: take the record as it now stands, so the
            // write-back below carries the banked coins whether or not a hub reloaded us.
            CargarDatos();
            return true;
        }
        case TipoRecompensa::Revivir: {
            MostrarBoton(RevivirBoton, false);
            Player* p = player.tryGet();
            if (!p) return false;
            p->Revivir();
            // Reloads whatever the revive may have put in the record, so the save that follows
            // does not write older values over it.
            CargarDatos();
            return true;
        }
        case TipoRecompensa::Ninguna: break;
    }
    eng::log::info("No se asignó recompensa.");
    return false;
}

void ZorviAds::OnZorviAdsShowComplete(const std::string& placementId, eng::AdCompletion state) {
    if (placementId != adUnitId) return;
    mostrando_ = false;
    // The kind is taken and cleared before granting, so a repeated answer finds Ninguna and grants
    // nothing.
    const TipoRecompensa tipo = recompensaActual;
    recompensaActual = TipoRecompensa::Ninguna;
    if (state == eng::AdCompletion::Completed) {
        // The limit is judged again: the counters may have moved since the tap (a reload).
        if (!DentroDelLimite(tipo)) {
            eng::log::info("Límite diario de anuncios alcanzado.");
        } else if (Otorgar(tipo)) {
            // Counted after Otorgar, because the double reloads the counts from the record and
            // would wipe an earlier increment. The save below then stores reward and count
            // together.
            if (int* visto = Contador(tipo)) *visto += 1;
        }
        GuardarDatos();
    }
    // A show uses its load up, watched to the end or not: the next tap needs a fresh one.
    adLoaded = false;
    // Asked for after adLoaded is cleared, so a quick answer can set it to true again.
    LoadAd();
    TextCantidad();
}
