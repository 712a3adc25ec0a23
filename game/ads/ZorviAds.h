#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Adverts.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class CargarDatosManager;
class PanelFinal;
class Player;
class ReinicioDiario;

// The one talker to the rewarded-advert service: keeps an advert loaded, shows it for the
// button tapped and grants that button's reward once the advert was watched to the end.
// The menu sets the coin, crystal and heart groups; a run scene the double and revive buttons.
class ZorviAds : public eng::Component, public Recargable {
public:
    enum class TipoRecompensa { Ninguna = 0, Monedas = 1, Cristales = 2, Corazones = 3, Multiplicar = 4, Revivir = 5 };

    static constexpr int LimitesParaVer = 5;
    static constexpr int kMonedasPorAnuncio = 90;
    static constexpr int kCristalesPorAnuncio = 15;
    static constexpr int kCorazonesPorAnuncio = 3;
    static constexpr int kLimiteX2 = 1;

    std::string AndroidID = "RewardRebotes";
    std::string iosAdUnitId = "Rewarded_iOS";

    TipoRecompensa recompensaActual = TipoRecompensa::Ninguna;
    std::string adUnitId;
    bool adLoaded = false;

    eng::Ref<CargarDatosManager> datosManager;
    eng::Ref<PanelFinal> panelfinal;
    eng::Ref<Player> player;

    int CorazonesAds = 0;
    int AnuncioVistoCorazon = 0;
    eng::Ref<eng::Object> AnunciosCorazon;
    eng::Ref<eng::Text> CorazonText;

    int CristalesAds = 0;
    int AnuncioVistoCristales = 0;
    eng::Ref<eng::Object> AnunciosCristales;
    eng::Ref<eng::Text> CristalesText;

    int CoinAds = 0;
    int AnuncioVistoCoin = 0;
    eng::Ref<eng::Object> AnunciosCoin;
    eng::Ref<eng::Text> CoinText;

    eng::Ref<eng::Button> MultiplicarX2Boton;
    int RebotesReales = 0;
    int AnuncioVistoX2 = 0;
    eng::Ref<eng::Button> RevivirBoton;

    void MostrarAnuncioMonedas();
    void MostrarAnuncioCristales();
    void MostrarAnuncioCorazones();
    void MultiplicarX2();
    void MostrarAnuncioRevivir();

    void LoadAd();
    void ShowAd();
    void CargarDatos();

    void OnZorviAdsAdLoaded(const std::string& placementId);
    void OnZorviAdsFailedToLoad(const std::string& placementId, eng::AdError error, const std::string& message);
    void OnZorviAdsShowFailure(const std::string& placementId, eng::AdError error, const std::string& message);
    void OnZorviAdsShowStart(const std::string& placementId);
    void OnZorviAdsShowClick(const std::string& placementId);
    void OnZorviAdsShowComplete(const std::string& placementId, eng::AdCompletion state);

    // True from a show being asked for until the service answers it.
    bool Mostrando() const { return mostrando_; }

    void RecargarDesdeHub() override { CargarDatos(); }
    const char* TipoRecargable() const override { return "ZorviAds"; }

    void awake() override;
    void start() override;
    void update() override;

    static void declare(eng::Fields<ZorviAds>& f);

private:
    void GuardarDatos();
    void TextCantidad();
    void VerificarReinicioDiario();
    void Pedir(TipoRecompensa tipo);
    // The day's count of a limited kind (none for the revive), and whether one more may be granted.
    int* Contador(TipoRecompensa tipo);
    bool DentroDelLimite(TipoRecompensa tipo);
    // Applies the reward; false when nothing was applied, so nothing is counted.
    bool Otorgar(TipoRecompensa tipo);
    void OcultarGruposAlLimite();

    struct Oyente;
    std::shared_ptr<Oyente> oyente_;
    bool mostrando_ = false;
};
