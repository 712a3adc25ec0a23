#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Clock.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng
class CargarDatosManager;
class MapaNivelManager;
class Personajes;

// Which saved counter a mission watches.
enum class TipoDeMision { Incremental = 0, Tutorial = 1, Nivel = 2, DestruirEnemigos = 3 };
enum class TiposDeRecompensas { Coin = 0, Cristales = 1, Bolon = 2 };

// The menu's missions: each one's progress on a slider, "Obtained" once its counter reaches
// the target, its reward granted exactly once, and completed missions' panels hidden at the
// first menu start of a new local day.
class MisionesRebotes : public eng::Component, public Recargable {
public:
    eng::Ref<MapaNivelManager> mapanivel;  // found by type; reloads after this one
    eng::Ref<CargarDatosManager> DatosManager;
    eng::Ref<Personajes> Personajesgameobject;  // the skin catalogue, refreshed after each evaluation

    // Record copies.
    int RebotesMisiones = 0, CristalesMision = 0, BolonMision = 0, CoinMisiones = 0;
    int PuntoTutorial = 0, NivelPlayer = 0, CantidadEnemigoDestruido = 0;
    int CoinMoviminetos = 0, CristalMoviminetos = 0;
    eng::DateTime UltimaFecha, Hoy;

    // Mission definitions, one entry per mission; n is the length of Objetivo.
    std::vector<int> TipoDelaMision;      // TipoDeMision
    std::vector<int> tiposDeRecompensas;  // TiposDeRecompensas
    std::vector<int> Objetivo;
    std::vector<int> Recompensa;
    std::vector<eng::Ref<eng::Text>> MisionText;
    std::vector<eng::Ref<eng::Slider>> MisionSlider;
    std::vector<eng::Ref<eng::Object>> PanelMisiones;

    // Per mission, as stored; longer than n when the record knows more missions than the
    // scene, whose flags are kept as they are.
    std::vector<bool> MisionCompletada;
    std::vector<bool> RecompensaOtorgada;
    std::vector<int> progresoActual;

    void CargarDatos();
    void GuardarDatos();
    void ActualizarMision(int Index);
    void ActualizarMisiones();
    void AumentarProgreso(int Index, int cantidad);

    int Cantidad() const { return static_cast<int>(Objetivo.size()); }
    bool Apagado() const { return apagado_; }

    void RecargarDesdeHub() override { CargarDatos(); }
    const char* TipoRecargable() const override { return "MisionesRebotes"; }

    void start() override;
    void update() override;

    static void declare(eng::Fields<MisionesRebotes>& f);

private:
    void OtorgarRecompensa(int Index);
    void MostrarObtenida(int i);
    void ActualizarSliderIncremental(int i, bool conMaximo);
    void OcultarSlider(int i);
    void OcultarDelDia();
    bool apagado_ = true;  // until the start has checked the definitions
};
