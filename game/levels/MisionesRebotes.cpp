/*
 * Tracks each menu mission against a counter copied from the player record, marks it obtained once
 * the target is reached and pays its reward. start loads the record, checks the parallel lists,
 * brings back the stored flags and evaluates everything once; update then re-evaluates only what
 * is not yet completed. Completion is decided in ActualizarMision alone, and a payout runs from
 * there through OtorgarRecompensa to GuardarDatos. While apagado_ is true, because the lists are
 * unchecked or do not match, update and ActualizarMision do nothing.
 */
#include "game/levels/MisionesRebotes.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/MapaNivelManager.h"
#include "game/state/CargarDatosManager.h"
#include "game/skins/Personajes.h"
#include "game/state/PlayerData.h"
#include "game/state/ReinicioDiario.h"
#include "game/state/Saldo.h"

PJ_REGISTER_COMPONENT(MisionesRebotes)

namespace {
constexpr eng::Color kVerde{0, 1, 0, 1};

// The stored flags, kept whole: a scene with fewer missions must not forget rewards given.
std::vector<bool> Banderas(const std::optional<std::vector<bool>>& guardadas, size_t n) {
    std::vector<bool> out = guardadas.value_or(std::vector<bool>{});
    // Grows but never shrinks: two stored flags with n = 3 gain one false, while five stored flags
    // stay five.
    if (out.size() < n) out.resize(n, false);
    return out;
}
}  // namespace

void MisionesRebotes::declare(eng::Fields<MisionesRebotes>& f) {
    f.field("TipoDelaMision", &MisionesRebotes::TipoDelaMision)
        .field("tiposDeRecompensas", &MisionesRebotes::tiposDeRecompensas)
        .field("Objetivo", &MisionesRebotes::Objetivo)
        .field("Recompensa", &MisionesRebotes::Recompensa)
        .field("Personajesgameobject", &MisionesRebotes::Personajesgameobject)
        .field("MisionText", &MisionesRebotes::MisionText)
        .field("MisionSlider", &MisionesRebotes::MisionSlider)
        .field("PanelMisiones", &MisionesRebotes::PanelMisiones)
        .method("CargarDatos", &MisionesRebotes::CargarDatos)
        .method("GuardarDatos", &MisionesRebotes::GuardarDatos)
        .method("ActualizarMision", &MisionesRebotes::ActualizarMision)
        .method("ActualizarMisiones", &MisionesRebotes::ActualizarMisiones);
}

// Overwrites the local copies with the record's values, so a change to a copy that has not gone
// through GuardarDatos is lost. The mission flags are not refreshed here; start reads them.
void MisionesRebotes::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    RebotesMisiones = d.Rebote;
    CristalesMision = d.CristalData;
    CoinMisiones = d.CoinData;
    BolonMision = d.BolonData;
    PuntoTutorial = d.PuntoPlayerTutorialData;
    NivelPlayer = d.NivelPlayerData;
    CantidadEnemigoDestruido = d.EnemigoDestruidoData;
    CoinMoviminetos = d.CoinMovimientoData;
    CristalMoviminetos = d.CristalMovimientoData;
    UltimaFecha = d.LastResetTimeData().date();
    Hoy = eng::platform().clock->nowLocal().date();
    if (mapanivel) mapanivel->CargarDatos();
}

// RebotesMisiones, PuntoTutorial and NivelPlayer are only read by this class, so they are not
// written back. DatosManager reloads last, after the new values are in the record.
void MisionesRebotes::GuardarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.CristalData = CristalesMision;
    d.CoinData = CoinMisiones;
    d.BolonData = BolonMision;
    d.EnemigoDestruidoData = CantidadEnemigoDestruido;
    d.MisionCompletadaData = MisionCompletada;
    d.RecompensaDadaData = RecompensaOtorgada;
    d.CoinMovimientoData = CoinMoviminetos;
    d.CristalMovimientoData = CristalMoviminetos;
    d.SaveData();
    if (DatosManager) DatosManager->CargarDatos();
}

void MisionesRebotes::start() {
    if (!mapanivel) mapanivel = world().findObjectOfType<MapaNivelManager>(true);
    if (!DatosManager) DatosManager = world().findObjectOfType<CargarDatosManager>(true);
    CargarDatos();

    const size_t n = Objetivo.size();
    // All these lists are walked with one index, so a shorter one would be read past its end.
    // TipoDelaMision may be longer than n, and PanelMisiones is left out because OcultarDelDia
    // bounds its own loop. An empty Objetivo also keeps the missions off, but without a warning.
    if (n == 0 || Recompensa.size() != n || tiposDeRecompensas.size() != n || MisionText.size() != n ||
        MisionSlider.size() != n || TipoDelaMision.size() < n) {
        if (n > 0) eng::log::warning("MisionesRebotes: las listas de misiones no tienen el mismo largo");
        return;
    }
    apagado_ = false;

    PlayerData& d = PlayerData::Instance();
    MisionCompletada = Banderas(d.MisionCompletadaData, n);
    RecompensaOtorgada = Banderas(d.RecompensaDadaData, n);
    progresoActual.assign(n, 0);

    // Ranges come before any evaluation: later calls of ActualizarSliderIncremental pass conMaximo
    // = false and rely on the maxValue already on the slider.
    for (int i = 0; i < Cantidad(); ++i) {
        eng::Slider* s = MisionSlider[static_cast<size_t>(i)].tryGet();
        if (!s) continue;
        const auto tipo = static_cast<TipoDeMision>(TipoDelaMision[static_cast<size_t>(i)]);
        if (tipo == TipoDeMision::Tutorial) {
            s->minValue = 0;
            s->maxValue = 1;
            s->setValue(0);
        } else if (tipo == TipoDeMision::Incremental) {
            ActualizarSliderIncremental(i, true);
        }
    }
    // Missions completed in an earlier session get their look back here, since ActualizarMision
    // calls MostrarObtenida only at the moment of completion.
    for (int i = 0; i < Cantidad(); ++i)
        if (MisionCompletada[static_cast<size_t>(i)]) {
            MostrarObtenida(i);
            OcultarSlider(i);
        }
    // The day is judged on the stamp as it was before anything here could move it.
    const bool diaNuevo = ReinicioDiario::Pendiente(ReinicioDiario::Acto::Misiones);
    // Goes through completed missions too, so one stored as completed but unpaid receives its
    // reward here if its counter still meets the target; update would skip it.
    ActualizarMisiones();
    // Hiding follows the evaluation, so a mission completed a moment ago in this same start is
    // hidden as well.
    if (diaNuevo) OcultarDelDia();
}

void MisionesRebotes::OcultarDelDia() {
    bool alguno = false;
    for (int i = 0; i < Cantidad() && static_cast<size_t>(i) < PanelMisiones.size(); ++i) {
        eng::Object* panel = PanelMisiones[static_cast<size_t>(i)].tryGet();
        if (!panel || !MisionCompletada[static_cast<size_t>(i)]) continue;
        panel->setActive(false);
        alguno = true;
    }
    // With no completed mission to hide, the daily act is not marked as done and nothing is saved.
    if (!alguno) return;
    ReinicioDiario::Hecho(ReinicioDiario::Acto::Misiones);
    GuardarDatos();
}

void MisionesRebotes::update() {
    if (apagado_) return;
    // Each evaluation refreshes the catalogue, which reads the record: once a frame is enough.
    PlayerData::PasadaDeLectura pasada;
    for (int i = 0; i < Cantidad(); ++i)
        if (!MisionCompletada[static_cast<size_t>(i)]) ActualizarMision(i);
}

void MisionesRebotes::ActualizarMisiones() {
    for (int i = 0; i < Cantidad(); ++i) ActualizarMision(i);
}

void MisionesRebotes::AumentarProgreso(int Index, int cantidad) {
    // progresoActual is empty until start has accepted the lists, so an earlier call ends here.
    if (Index < 0 || Index >= static_cast<int>(progresoActual.size())) return;
    progresoActual[static_cast<size_t>(Index)] += cantidad;
    ActualizarMision(Index);
}

// The slider shows only the stretch between the previous target and this one. With targets 10 and
// 25, mission 1 runs from 0 to 15, and 18 in RebotesMisiones puts it at 8; mission 0 has no
// predecessor and counts from 0.
void MisionesRebotes::ActualizarSliderIncremental(int i, bool conMaximo) {
    eng::Slider* s = MisionSlider[static_cast<size_t>(i)].tryGet();
    if (!s) return;
    const int anterior = i > 0 ? Objetivo[static_cast<size_t>(i) - 1] : 0;
    if (conMaximo) {
        s->minValue = 0;
        s->maxValue = static_cast<float>(Objetivo[static_cast<size_t>(i)] - anterior);
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow: targets going from 25 down to 10 would give a maxValue of -15.
    s->setValue(std::clamp(static_cast<float>(RebotesMisiones - anterior), 0.0f, std::max(0.0f, s->maxValue)));
}

void MisionesRebotes::ActualizarMision(int Index) {
    if (apagado_ || Index < 0 || Index >= Cantidad()) return;
    const size_t i = static_cast<size_t>(Index);
    const int objetivo = Objetivo[i];
    bool alcanzada = false;
    const auto tipo = static_cast<TipoDeMision>(TipoDelaMision[i]);
    switch (tipo) {
        case TipoDeMision::Incremental:
            ActualizarSliderIncremental(Index, false);
            alcanzada = RebotesMisiones >= objetivo;
            break;
        case TipoDeMision::Tutorial: alcanzada = PuntoTutorial >= objetivo; break;
        case TipoDeMision::Nivel: alcanzada = NivelPlayer >= objetivo; break;
        case TipoDeMision::DestruirEnemigos:
            // This counter is reread from the record object on each evaluation; the other three
            // change only when CargarDatos runs.
            CantidadEnemigoDestruido = PlayerData::Instance().EnemigoDestruidoData;
            alcanzada = CantidadEnemigoDestruido >= objetivo;
            break;
        default: break;
    }
    if (alcanzada) {
        // The completed flag is set before the payout because OtorgarRecompensa saves both flag
        // lists; the other way round, the record would hold a paid mission that is not completed.
        // Neither flag is ever cleared here, even if the counter drops later.
        if (!MisionCompletada[i]) {
            MisionCompletada[i] = true;
            MostrarObtenida(Index);
        }
        if (!RecompensaOtorgada[i]) OtorgarRecompensa(Index);
    }
    // Level and enemy missions have no slider progress, so theirs is hidden from the first
    // evaluation on, reached or not.
    if (alcanzada || tipo == TipoDeMision::Nivel || tipo == TipoDeMision::DestruirEnemigos) OcultarSlider(Index);
    // A Bolon reward (or a skin bought meanwhile) shows up in the catalogue at once.
    if (Personajes* p = Personajesgameobject.tryGet()) p->CompraCompletada();
}

void MisionesRebotes::MostrarObtenida(int i) {
    if (eng::Text* t = MisionText[static_cast<size_t>(i)].tryGet()) {
        t->setText("Obtained");
        t->color = kVerde;
    }
}

void MisionesRebotes::OcultarSlider(int i) {
    if (eng::Slider* s = MisionSlider[static_cast<size_t>(i)].tryGet()) s->object().setActive(false);
}

void MisionesRebotes::OtorgarRecompensa(int Index) {
    const size_t i = static_cast<size_t>(Index);
    if (RecompensaOtorgada[i]) return;
    switch (static_cast<TiposDeRecompensas>(tiposDeRecompensas[i])) {
        case TiposDeRecompensas::Coin:
            // Coin and crystal rewards also raise a movement counter by one per reward, whatever
            // the amount; Bolon has no such counter.
            CoinMisiones = saldo::Sumar(CoinMisiones, Recompensa[i]);
            CoinMoviminetos = saldo::Sumar(CoinMoviminetos, 1);
            break;
        case TiposDeRecompensas::Cristales:
            CristalesMision = saldo::Sumar(CristalesMision, Recompensa[i]);
            CristalMoviminetos = saldo::Sumar(CristalMoviminetos, 1);
            break;
        case TiposDeRecompensas::Bolon: BolonMision = saldo::Sumar(BolonMision, Recompensa[i]); break;
        default: break;
    }
    // Set before saving, so that balance and flag reach the record in the same SaveData. A reward
    // kind outside the enum adds nothing but is marked as given too.
    RecompensaOtorgada[i] = true;
    GuardarDatos();
}
