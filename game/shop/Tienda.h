#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"

class CargarDatosManager;
class CoinVentajaManager;
class CorazonManager;
class EscudoManager;
class EstrellaVentajaManager;
class TarjetaMejora;
class TurboManager;

// The shop: coins and crystals for hearts, coins, skins and the five advantages.
class Tienda : public eng::Component, public Recargable {
public:
    // ---- balance copies ----
    int CorazonesTienda = 0;
    int CoinTienda = 0;
    int CristalesTienda = 0;

    // ---- ownership counts and the panel each hides once owned ----
    int PlayerPlaya = 0, PlayerPollo = 0, PlayerMarceano = 0, PlayerPoke = 0, PlayerConejo = 0, PlayerNinja = 0,
        PlayerItachi = 0, PlayerNarutoSabio = 0, PlayerByakugan = 0;
    int EstrellaVentaja = 0, CoinVentajaCantidad = 0, EscudoCantidad = 0, CorazonVenatjaTienda = 0, TurboCantidad = 0;
    eng::Ref<eng::Object> PanelPlayerPlaya, PanelPlayerPollo, PanelPlayerMarceano, PanelPlayerPoke, PanelPlayerConejo,
        PanelPlayerNinja, PanelPlayerItachi, PanelPlayerNaruto, PanelPlayerByakugan;
    eng::Ref<eng::Object> PanelEstrellaVentaja, PanelCoinVentaja, PanelEscudo, PanelCorazonVentaja, TurboPanel;

    eng::Ref<eng::AudioSource> SonidoGastoMoneda, InsuficienteSonido;
    eng::Ref<eng::Object> PanelInsuficiente;
    // Shown for 2 s when a purchase could not be saved (nothing is charged then).
    eng::Ref<eng::Object> PanelFalloGuardado;

    eng::Ref<EstrellaVentajaManager> EstrellaManager;
    eng::Ref<::CoinVentajaManager> CoinVentajaManager;
    eng::Ref<EscudoManager> escudoManager;
    eng::Ref<CorazonManager> corazonManager;
    eng::Ref<TurboManager> turbomanager;
    eng::Ref<CargarDatosManager> DatosManager;

    void CargarDatos();
    void GuardarDatos();
    void VerificarCompra();

    void Comprar6Corazones();
    void Comprar10Corazones();
    void Comprar10Coin();
    void Comprar50Coin();
    void ComprarPlayerPlaya();
    void ComprarPlayerPollo();
    void ComprarPlayerMarceano();
    void ComprarPlayerPoke();
    void ComprarPlayerByakugan();
    void ComprarPlayerConejo();
    void ComprarPlayerNinja();
    void ComprarPlayerItachi();
    void ComprarPlayerNaruto();
    void ComprarEstrellaVentaja();
    void ComprarCoinVentaja();
    void ComprarEscudoVentaja();
    void ComprarCorazobVentaja();
    void ComprarTurboVentaja();

    void RecargarDesdeHub() override { CargarDatos(); }
    const char* TipoRecargable() const override { return "Tienda"; }

    void start() override;

    static void declare(eng::Fields<Tienda>& f);

    // One purchase of the table: what it pays with, its price, what it grants.
    struct Articulo {
        int Tienda::*pago;
        int precio;
        int Tienda::*destino;
        int cantidad;
        bool unico;               // a skin or an advantage: bought once
        bool sonidoInsuficiente;  // the six-heart purchase is refused without the sound
        TarjetaMejora* (Tienda::*tarjeta)() const;
    };

private:
    void Comprar(const Articulo& a);
    bool Guardar();
    TarjetaMejora* TarjetaEstrella() const;
    TarjetaMejora* TarjetaCoin() const;
    TarjetaMejora* TarjetaEscudo() const;
    TarjetaMejora* TarjetaCorazon() const;
    TarjetaMejora* TarjetaTurbo() const;
    eng::Routine PanelInsuficienteTiempo(float Tiempo);
    eng::Routine PanelFalloTiempo();
};
