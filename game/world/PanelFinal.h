#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"

namespace eng {
class Text;
}
class CargarDatosManager;
class MapaManager;

// The run's result panel: the lost result (no hearts left) and the won result
// (height target reached), banking of the run's coins and bounces, and the
// once-only doubling the advert offers.
class PanelFinal : public eng::Component, public Recargable {
public:
    // ---- scene inputs ----
    std::vector<eng::Ref<eng::Object>> gameObjectsExtra;  // shown while the character has hearts
    eng::Ref<eng::Object> Panel;                          // hidden at the first frame

    // lost variant
    eng::Ref<eng::Text> AlturaFinalText;
    eng::Ref<eng::Object> IconoCoin;
    eng::Ref<eng::Text> CoinText;
    eng::Ref<eng::Object> iconoExp;
    eng::Ref<eng::Text> ExperienciaText;
    eng::Ref<eng::Object> iconoRebote;
    eng::Ref<eng::Text> RebotesObtenidoText;

    // won variant
    eng::Ref<eng::Text> AlturaFinalTextGanada;
    eng::Ref<eng::Object> IconoCoinGanada;
    eng::Ref<eng::Text> CoinTextGanada;
    eng::Ref<eng::Object> iconoExpGanada;
    eng::Ref<eng::Text> ExperienciaTextGanada;
    eng::Ref<eng::Object> iconoReboteGanada;
    eng::Ref<eng::Text> RebotesObtenidoTextGanada;

    // ---- record copies and shown values ----
    int CorazonPanelFinal = 0;
    int RebotesObtenido = 0;
    int CoinPanel = 0;
    int Rebote = 0;
    int Coin = 0;
    int CoinMovimientosPanel = 0;  // written back unchanged
    float AlturaFinal = 0;
    int ExperienciaDataPanel = 0;
    int RebotesObtenidoGanada = 0;
    int CoinPanelGanada = 0;
    float AlturaFinalGanada = 0;
    int ExperienciaDataPanelGanada = 0;

    bool RecompenzaMultiplicada = false;  // the doubling was given; never cleared

    eng::Ref<CargarDatosManager> datosManager;  // found by type
    eng::Ref<MapaManager> mapamanager;          // found by type unless the scene sets it

    // ---- operations ----
    void CargarDatos();
    void MultiplicarX2Recompensas();
    void PasarResultadoAreales();
    void AlturFinalA0();
    void PanelGanadaComponente();
    void ActivarBotonesNuevamente();
    void ResusltadoFinal();
    void GuardarDatos();
    // Counter format of the panel: "1.5 m", "1.2k", else the shortest plain text.
    static std::string FormatoLectura(float v);

    // Recargable
    void RecargarDesdeHub() override { CargarDatos(); }
    const char* TipoRecargable() const override { return "PanelFinal"; }

    void start() override;
    void onEnable() override;

    static void declare(eng::Fields<PanelFinal>& f);
};
