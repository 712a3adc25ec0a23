#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
}
class CargarDatosManager;

// The reward fly-in of the menu: after a mission reward, a row of coin (or crystal) icons
// flies one after another from an origin to the coin (or crystal) counter, then the
// pending flag in the record is cleared and saved. The icons live on the canvas; their
// path is measured on screen and their speed in the main camera's world units.
class CoinMovent : public eng::Component {
public:
    eng::Ref<CargarDatosManager> DatosManager;
    eng::TemplateRef monedaPrefab;
    eng::Ref<eng::Transform> origenMoneda;
    eng::Ref<eng::Transform> destinoMoneda;
    int cantidad = 5;
    int CoinMovimientos = 0;
    int RebotePanel = 0;  // the run's unbanked bounces: read, never written back
    eng::Ref<eng::AudioSource> SonidoAparecerCoin;
    eng::Ref<eng::AudioSource> SonidoContarCoin;
    eng::TemplateRef CristarlesPrefbs;
    eng::Ref<eng::Transform> DestinoCristales;
    int CristalesMovimientos = 0;
    float Velocidad = 2.0f;

    static constexpr float kVelocidadPorDefecto = 2.0f;

    void Cargardatos();
    void GuardarDatos();
    void LanzarMonedas();
    void LanzarCristales();
    void PonerCoinyRebotePanelen0();
    void PonerCristalesMovimientoEn0();

    void start() override;

    static void declare(eng::Fields<CoinMovent>& f);

private:
    float VelocidadValida() const;
    eng::Routine AnimarMonedas(float velocidad);
    eng::Routine AnimarCristales(float velocidad);
    eng::Routine Animar(const eng::TemplateRef& icono, eng::Ref<eng::Transform> destino, float velocidad,
                        bool monedas);
    eng::Routine MoverMoneda(eng::Ref<eng::Object> moneda, eng::Vec2 destino, float duracion, bool conSonido);
};
