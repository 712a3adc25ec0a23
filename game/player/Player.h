#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"

namespace eng {
class AudioSource;
class Button;
class CircleCollider;
class Image;
class ParticleSystem;
class Rigidbody;
class SpriteRenderer;
class Text;
}  // namespace eng

class CargarDatosManager;
class PanelFinal;
class Pilarfuerza;
class Turbo;

// The character of every run scene: copies of the record's run counters, the
// sideways steering and the jump, the pillar counting, damage, death, revive
// and the experience ladder. Pillars set the climbing velocity themselves.
class Player : public eng::Component, public Recargable {
public:
    // ---- found or taken when the first frame begins ----
    eng::Ref<CargarDatosManager> DatosManager;
    eng::Ref<PanelFinal> panelfinal;
    eng::Ref<Turbo> turbo;
    eng::Ref<eng::Rigidbody> rb;

    // ---- movement and jump ----
    float FuerzaSalto = 3;
    float velocidadMovimiento = 2;  // not a scene field
    int CantidadSaltos = 1;
    int contadorSalto = 0;
    float FuerzaEmpuje = 1e-7f;  // the scene gives the working value
    bool MoverIzq = false;
    bool MoverDer = false;

    // ---- blink after a hit ----
    float DuracionParpadeo = 1;
    float IntervaloParpadeo = 0.1f;
    eng::Ref<eng::SpriteRenderer> SpriteRender;

    // ---- shield ----
    eng::Ref<eng::Transform> PlayerTransform;
    eng::Ref<eng::ParticleSystem> escudo;
    bool EscudoActivo = false;
    bool EscudoCreado = false;
    eng::Ref<eng::Object> IconoEscudo;
    eng::Ref<eng::Object> IconoTraspasarPilar;

    // ---- air-stream effect ----
    eng::TemplateRef AirePrefbs;
    eng::Ref<eng::ParticleSystem> Aire;
    eng::Vec3 PosicionAnterior{};
    float VelocidadHold = 0;
    eng::Vec3 PosicionAire{0.009f, -4.171f, -0.02f};

    // ---- sounds ----
    eng::Ref<eng::AudioSource> SonidoPerdida, SonidoSalto, TomarObject, Dano, TomarCoin, SonidoEscudo,
        SonidoRebotar;

    // ---- labels ----
    eng::Ref<eng::Text> Rebotetext, CoinTextPanel, Coratext;

    // ---- record copies ----
    int Alpas = 0, Rebote = 0, Corazones = 0, Coin = 0, Algodon = 0;

    eng::Ref<eng::Object> PanelPerdida;
    eng::Ref<eng::Object> PilarRojo;  // a pillar whose contacts never count
    eng::Ref<eng::Image> RebotesX2, CoinX2;
    int CoinPanel = 0;
    bool PerderVida = true;  // fall limit and enemy shots take effect

    int NivelPlayer = 0, Experiencia = 0, ExperienciPorNivel = 0, EnemigoDestruido = 0;
    int ExperienciaPanel = 0;
    eng::Signal<int, int> OnExperienciaCambiada;  // (experience in level, experience for next level)

    eng::Ref<eng::Button> Saltar;
    std::vector<eng::Ref<eng::Object>> EstrellasMap;  // refreshed every frame

    // ---- power-ups ----
    bool Rebotesx2Bool = false, CoinX2Bool = false;
    int NivelRebotePlayer = 0;
    float TiempoNivelRebote = 0;
    bool ReboteX4 = false;
    int CoinVentajasPlayer = 0;
    float TiempoNivelCoin = 0;
    eng::Ref<eng::Object> CoinAtraer;
    float DistanciaVista = 5;       // magnet radius
    float velocidadAtraccion = 5;   // magnet pull, units per second
    int NivelEscudo = 0;
    float TiempoNivelEscudo = 0;
    int NivelTurbo = 0;
    eng::Signal<int> CorazonEnTiempoReal;

    int RebotesEventos = 0;
    int ultimoReboteConExperiencia = 0;  // run count at the last experience grant; never persisted
    eng::Ref<eng::Object> PilarReaparecer;  // last fresh "Pilar": where a revive puts the character

    // ---- record ----
    void CargarDatos();
    void GuardarDatos();
    // Puts this component's copies into the shared record without saving: a save by another
    // component whose reload comes back here must not lose the run's unsaved counts.
    void EscribirCopias() const;

    // ---- controls ----
    void PresionarIzq();
    void SoltarIzq();
    void PresionarDer();
    void SoltarDer();
    void Salto();
    void Texto();
    void Componentes();

    // ---- pickups and timed power-ups ----
    // Makes the character's own copy of the shield effect, hidden; the caller shows it.
    void CrearEscudo();
    // Shows the shield effect and icon and makes the shield absorb the next hit.
    void ActivarEscudo();
    // Ends the turbo's shield 10 s later, if it is still the shield the turbo gave.
    void DesactivarEscudoTurboComponente();
    void TiempoRebotex2Nivel();

    static constexpr double kTiempoEscudoTurbo = 10;

    // ---- damage, death, revive, experience ----
    // Every hit costs one heart whatever `dano` says.
    void DaÑo(int dano, eng::Vec2 PosicionAtaque);
    void EmpujeDano(eng::Vec2 AtaquePosicion);
    void ParpadeoPorDano();
    void PerderVidaFalse();
    void Revivir();
    void AgregarExperiencia(int Cantidad);

    // Recargable
    void RecargarDesdeHub() override { CargarDatos(); }
    const char* TipoRecargable() const override { return "Player"; }

    // Engine callbacks.
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;

    static void declare(eng::Fields<Player>& f);

private:
    // Where a revive puts the character: the last fresh pillar while it is there and clear of
    // the fall limit, else the lowest pillar that is; none when no pillar is.
    eng::Object* PilarDeReaparicion();
    void EfectoAire();  // the air effect by the speed since the last fixed step
    void ContactoPilar(eng::Object& pilar, bool solido);
    void TomarRecogible(eng::Object& recogible, const eng::Ref<eng::AudioSource>& sonido);
    void ConteoPilarNuevo(Pilarfuerza& fuerza);
    void EfectosPilarAmarillo(bool solido);
    void CaidaLimite();
    void FinDePartida();
    void CorazonEnTiempoRealComponente(int Valor);
    void ApagarEscudo();
    void TomarReboteX2();
    void TomarCoinX2();
    void TomarEscudo();
    void TiempoCoinNivel();
    void TiempoEscudoNivel();
    void IniciarTraspaso(float segundos);
    void Iman();

    eng::Routine RebotesX2Tiempo(float segundos);
    void MostrarRebotesX2(int factor);
    eng::Routine CoinX2Tiempo();
    eng::Routine TraspasarPilares(float segundos);
    eng::Routine FinEscudoTurbo(uint64_t escudoDado);

    // Each shield switched on gets its own number, so a late timer can tell it is not its own.
    uint64_t escudoNumero_ = 0;
    eng::Ref<eng::Object> escudoCopia_;  // the copy CrearEscudo made last
    eng::CircleCollider* Circulo() const;

    eng::Routine Parpadeo();
    eng::Routine ImanRadioTemporal();
};
