#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"

namespace eng {
class AudioSource;
class Button;
class ScrollView;
class Text;
}  // namespace eng
class BotonPaneles;
class MovimientoDeInicio;

// The menu's level map: a scrollable row of map levels from the current one on, only the
// current one playable, started with two taps, a take-off of the standing character and a
// load 4 s later.
class MapaNivelManager : public eng::Component, public Recargable {
public:
    eng::Ref<BotonPaneles> botonpaneles;
    eng::Ref<MovimientoDeInicio> movimientoDeInicio;
    int NivelActualPunto = 0;
    std::vector<eng::Ref<eng::Button>> BotonNiveles;  // index = map level
    std::vector<std::string> NivelesMapa;             // the scene each level loads
    std::vector<eng::Ref<eng::Text>> TextNivelCompletado;
    std::vector<bool> ToquesParaAbrir;
    std::vector<eng::Ref<eng::Object>> PanelesDescripcion;
    eng::Ref<eng::Text> TextInformation;
    eng::Ref<eng::ScrollView> scrollRect;
    eng::Ref<eng::AudioSource> SonidoAbrirPanelNivel;

    static constexpr eng::Color NarajaFuerte{1, 0.21f, 0, 1};
    static constexpr double kEsperaCarga = 4;

    void CargarDatos();
    void AbrirPanelDescripcion(int Index);
    void CentralizarScroll();
    void MostrarTextInformation();
    void CargarEscena(int index);
    void AsignarBotonesNiveles();
    void TextMisiones();

    // A launch is under way: every other tap and key is ignored until the scene changes.
    bool Lanzando() const { return lanzando_; }
    // The scroll position that centres button k; 0 when the row is no wider than its view.
    static float PosicionCentrada(float x, float anchoBoton, float anchoVista, float anchoContenido);

    void RecargarDesdeHub() override { CargarDatos(); }
    const char* TipoRecargable() const override { return "MapaNivelManager"; }

    void start() override;

    static void declare(eng::Fields<MapaNivelManager>& f);

private:
    eng::Routine CentrarTrasEspera(double espera);
    eng::Routine CargarTrasEspera(int index);
    void Centrar(int k);
    void BloquearEntrada();
    bool lanzando_ = false;
};
