/*
 * Shows a run's result and moves its coins and bounces into the lasting totals. Every enable
 * copies the PlayerData record into the panel's fields, and with no hearts left that same load
 * goes on to draw the lost result. Doubling and banking change only these copies; GuardarDatos
 * alone writes them back, so a doubling is kept once banking has followed it. Height and
 * experience come from the preferences, not from the record.
 */
#include "game/world/PanelFinal.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"
#include "game/state/Saldo.h"
#include "game/world/MapaManager.h"

PJ_REGISTER_COMPONENT(PanelFinal)

namespace {

eng::IPreferences& Prefs() { return *eng::platform().prefs; }

// An empty reference is skipped, here and in Escribir, so a scene may leave out icons, buttons or
// labels it has no use for.
void Mostrar(const eng::Ref<eng::Object>& o, bool visible) {
    if (eng::Object* obj = o.tryGet()) obj->setActive(visible);
}

void Escribir(const eng::Ref<eng::Text>& t, const std::string& texto) {
    if (eng::Text* label = t.tryGet()) label->setText(texto);
}

}  // namespace

void PanelFinal::declare(eng::Fields<PanelFinal>& f) {
    f.field("gameObjectsExtra", &PanelFinal::gameObjectsExtra)
        .field("Panel", &PanelFinal::Panel)
        .field("AlturaFinalText", &PanelFinal::AlturaFinalText)
        .field("IconoCoin", &PanelFinal::IconoCoin)
        .field("CoinText", &PanelFinal::CoinText)
        .field("iconoExp", &PanelFinal::iconoExp)
        .field("ExperienciaText", &PanelFinal::ExperienciaText)
        .field("iconoRebote", &PanelFinal::iconoRebote)
        .field("RebotesObtenidoText", &PanelFinal::RebotesObtenidoText)
        .field("AlturaFinalTextGanada", &PanelFinal::AlturaFinalTextGanada)
        .field("IconoCoinGanada", &PanelFinal::IconoCoinGanada)
        .field("CoinTextGanada", &PanelFinal::CoinTextGanada)
        .field("iconoExpGanada", &PanelFinal::iconoExpGanada)
        .field("ExperienciaTextGanada", &PanelFinal::ExperienciaTextGanada)
        .field("iconoReboteGanada", &PanelFinal::iconoReboteGanada)
        .field("RebotesObtenidoTextGanada", &PanelFinal::RebotesObtenidoTextGanada)
        .field("mapamanager", &PanelFinal::mapamanager)
        .method("CargarDatos", &PanelFinal::CargarDatos)
        .method("MultiplicarX2Recompensas", &PanelFinal::MultiplicarX2Recompensas)
        .method("PasarResultadoAreales", &PanelFinal::PasarResultadoAreales)
        .method("AlturFinalA0", &PanelFinal::AlturFinalA0)
        .method("PanelGanadaComponente", &PanelFinal::PanelGanadaComponente);
}

void PanelFinal::start() {
    Mostrar(Panel, false);
    datosManager = world().findObjectOfType<CargarDatosManager>();
    if (!mapamanager) mapamanager = world().findObjectOfType<MapaManager>();
}

void PanelFinal::onEnable() { CargarDatos(); }

void PanelFinal::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    CorazonPanelFinal = d.corazones;
    RebotesObtenido = d.ReboteEventosData;
    CoinPanel = d.CoinPanelData;
    Rebote = d.Rebote;
    Coin = d.CoinData;
    CoinMovimientosPanel = d.CoinMovimientoData;
    // The won result has its own copies. Doubling changes only CoinPanel and RebotesObtenido, so
    // the won texts keep the amounts as loaded.
    CoinPanelGanada = d.CoinPanelData;
    RebotesObtenidoGanada = d.ReboteEventosData;

    // With hearts left, the extra objects return, the lost icons are hidden and no result is
    // drawn. At zero the order matters: the result is filled from the copies just loaded, then the
    // world manager runs its own heart check.
    if (CorazonPanelFinal > 0) {
        ActivarBotonesNuevamente();
        return;
    }
    ResusltadoFinal();
    if (mapamanager) mapamanager->VerificarVida();
}

void PanelFinal::ActivarBotonesNuevamente() {
    for (auto& o : gameObjectsExtra) Mostrar(o, true);
    Mostrar(iconoRebote, false);
    Mostrar(iconoExp, false);
    Mostrar(IconoCoin, false);
}

// Needs the copies made by CargarDatos for coins and bounces, while height and experience are read
// afresh from the preferences, with 0 standing in when a key is absent.
void PanelFinal::ResusltadoFinal() {
    AlturaFinal = Prefs().GetFloat("AlturaActual", 0);
    Escribir(AlturaFinalText, FormatoLectura(AlturaFinal));

    if (RebotesObtenido >= 1) {
        Mostrar(iconoRebote, true);
        Escribir(RebotesObtenidoText, FormatoLectura(static_cast<float>(RebotesObtenido)));
    } else {
        Mostrar(iconoRebote, false);
    }

    ExperienciaDataPanel = Prefs().GetInt("ExperienciaPanel", 0);
    Mostrar(iconoExp, true);
    Escribir(ExperienciaText, FormatoLectura(static_cast<float>(ExperienciaDataPanel)));

    // With no coins the coin icon and label keep whatever they showed.
    if (CoinPanel >= 1) {
        Mostrar(IconoCoin, true);
        Escribir(CoinText, FormatoLectura(static_cast<float>(CoinPanel)));
    }

    for (auto& o : gameObjectsExtra) Mostrar(o, false);
}

// Reads height and experience at the moment of the call, but coins and bounces as of the last
// CargarDatos.
void PanelFinal::PanelGanadaComponente() {
    AlturaFinalGanada = Prefs().GetFloat("AlturaActual", 0);
    Escribir(AlturaFinalTextGanada, FormatoLectura(AlturaFinalGanada));

    if (RebotesObtenidoTextGanada) {
        Mostrar(iconoReboteGanada, true);
        Escribir(RebotesObtenidoTextGanada, FormatoLectura(static_cast<float>(RebotesObtenidoGanada)));
    } else {
        Mostrar(iconoReboteGanada, false);
    }

    ExperienciaDataPanelGanada = Prefs().GetInt("ExperienciaPanel", 0);
    Mostrar(iconoExpGanada, true);
    Escribir(ExperienciaTextGanada, FormatoLectura(static_cast<float>(ExperienciaDataPanelGanada)));

    if (CoinTextGanada) {
        Mostrar(IconoCoinGanada, true);
        Escribir(CoinTextGanada, FormatoLectura(static_cast<float>(CoinPanelGanada)));
    } else {
        Mostrar(IconoCoinGanada, false);
    }

    // A run can be won with hearts left, and then the extra objects stay as they are.
    if (CorazonPanelFinal <= 0)
        for (auto& o : gameObjectsExtra) Mostrar(o, false);
}

// The flag is set before the amounts change, so a second call does nothing: 30 coins and 12
// bounces become 60 and 24, and stay there however often this is called.
void PanelFinal::MultiplicarX2Recompensas() {
    if (RecompenzaMultiplicada) return;
    RecompenzaMultiplicada = true;
    CoinPanel = saldo::Multiplicar(CoinPanel, 2);
    RebotesObtenido = saldo::Multiplicar(RebotesObtenido, 2);
    Escribir(CoinText, FormatoLectura(static_cast<float>(CoinPanel)));
    Escribir(RebotesObtenidoText, FormatoLectura(static_cast<float>(RebotesObtenido)));
}

// The run's amounts are zeroed in the same save that adds them to the totals, so banking twice
// pays once. With 100 coins owned and 30 from the run, the first call stores 130 and 0, and a
// second adds 0.
void PanelFinal::PasarResultadoAreales() {
    Coin = saldo::Sumar(Coin, CoinPanel);
    Rebote = saldo::Sumar(Rebote, RebotesObtenido);
    CoinPanel = 0;
    RebotesObtenido = 0;
    GuardarDatos();
}

// Clears the stored height and experience as well as the copies, so a later result reads 0 until
// new values are written, and then banks the run's coins and bounces.
void PanelFinal::AlturFinalA0() {
    ExperienciaDataPanel = 0;
    AlturaFinal = 0;
    Prefs().SetFloat("AlturaActual", 0);
    Prefs().SetInt("ExperienciaPanel", 0);
    Prefs().Save();
    PasarResultadoAreales();
}

// Replaces five record fields with the panel's copies, so those copies must come from a
// CargarDatos that ran after the record's last change.
void PanelFinal::GuardarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.ReboteEventosData = RebotesObtenido;
    d.CoinPanelData = CoinPanel;
    d.CoinData = Coin;
    d.Rebote = Rebote;
    d.CoinMovimientoData = CoinMovimientosPanel;
    d.SaveData();
    // Has to come after the save, so that the reload takes place with the new totals already in
    // the record.
    if (datosManager) datosManager->CargarDatos();
}

// The larger unit is tested first, because a million would also pass the test for a thousand.
// 2,500,000 gives "2.5 m", 1,500 gives "1.5k", and 999 falls through to the plain form.
std::string PanelFinal::FormatoLectura(float v) {
    if (v >= 1'000'000.0f) return eng::FormatFixed(v / 1'000'000.0f, 1) + " m";
    if (v >= 1'000.0f) return eng::FormatFixed(v / 1'000.0f, 1) + "k";
    return eng::FormatShortPlain(v);
}
