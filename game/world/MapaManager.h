#pragma once
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/state/Recargable.h"
#include "game/world/ProbabilidadElementos.h"

namespace eng {
class AudioSource;
class RectTransform;
class Text;
}  // namespace eng
class CargarDatosManager;
class PanelFinal;
class Player;


// The run scene's world manager: keeps a stack of pillars above the climbing
// character under the tutorial, height, map-level and mode gates, clears what
// falls far below, and tracks height, record, fall limit, run clock and the
// height targets of the tutorial and of the level map.
class MapaManager : public eng::Component, public Recargable {
public:
    // ---- scene inputs: pillar stack ----
    std::vector<eng::TemplateRef> Plataformas;   // a template's number is its index
    std::vector<eng::Ref<eng::Object>> Players;  // the character objects
    int CantidadPlataforma = 8;                  // initial pillars, and the look-ahead of the trigger
    float spawnY = 55;                           // height of the newest pillar
    float alturaPlataforma = 300;                // gap between pillars
    float AlturaMaxima1819 = 20;                 // extra gap above a pillar of template 18 or 19
    // Templates a draw may not use, each at most once, compared by identity.
    std::vector<eng::TemplateRef> PlataformasBloqueadas;
    bool Activar8y9y10 = false;  // map-level mode: allow templates 8 to 10
    bool Activar21y22 = false;   // map-level mode: allow templates 20 and 21
    bool NivelInfinitoActivado = false;  // endless mode
    bool NivelActivado = false;          // map-level mode
    // Room kept between a launch pillar's column and the pillar placed right above it,
    // at least the character's width; 0 leaves the place to the plain draw.
    float HolguraLanzamiento = 0;
    // The play column's width in world units, between the side walls' inner faces plus
    // the half unit the draw keeps from each edge. Pillars and pickups are drawn within
    // it whatever the window's shape; 0 takes the camera's visible width instead.
    float AnchoColumna = 0;

    // ---- scene inputs: weighted pickups ----
    // An entry's number is its index. The gates name entries 0 to 13; 9 is the shield
    // (skipped while the character's shield is on), 6 the red ninja's point.
    std::vector<ProbabilidadElementos> ElementosObjectos;
    // Pickup templates the draw may not use, each at most once, compared by identity.
    std::vector<eng::TemplateRef> ElementoBloqueado;
    // Height band of a pickup above the newest pillar. The defaults put it under the
    // next pillar of a wide stack; a tight stack narrows it in its scene data.
    float AlturaElementoMin = 2;
    float AlturaElementoMax = 3;

    // ---- scene inputs: height, targets, fall limit ----
    eng::Ref<eng::Object> PanelGanada;         // required: the start hides it
    eng::Ref<eng::Text> AlturaActualtext;      // required: the start writes it
    eng::Ref<eng::Object> gameobjectLimiteCaida;  // required
    float DistanciaLimiteY = 30;               // fall limit distance and full bar length
    eng::Ref<eng::RectTransform> BarraCaida;   // optional
    eng::Ref<eng::Text> TextDeNivelCompletado;
    std::vector<eng::Ref<eng::Object>> BotonesMovimientos;
    eng::Ref<eng::AudioSource> SonidoGanda;    // optional
    std::vector<bool> NivelCompletado;         // per map level: target reached in this scene (not saved)
    std::vector<float> Objectivo;              // height target per map level
    float AlturaTutorial = 20;
    eng::Ref<eng::Text> TextTiempo;            // optional

    // ---- references: found by type at the start when left empty ----
    eng::Ref<Player> player_;
    eng::Ref<PanelFinal> panelfinal;
    eng::Ref<CargarDatosManager> DatosManager;  // looked up only when PanelGanada is set
    // The red ninja's ability ("NinjaHabilidad"), or none; found by its type name, since
    // the skins live apart from the run world.
    eng::Ref<eng::Component> Ninja;

    // ---- run state ----
    std::vector<eng::Ref<eng::Object>> PlataformasActivas;  // oldest first
    std::vector<eng::Ref<eng::Object>> ElementosActivos;    // pickups placed and not cleared

    // Record copies.
    int EstrellaVentaja = 0;
    int CoinVentaja = 0;
    int EscudoCantidad = 0;
    int CorazonVentajaInfitino = 0;
    int NinjaPlayer = 0;
    int PuntoTutorial = 0;
    int NivelActualPuntoMapa = 0;
    int VidaPlayer = 0;

    bool TutorialCompletado = false;
    float AlturaActual = 0;  // best height reached in this scene
    float Recordmaximo = 0;
    float posicionAnterior = std::numeric_limits<float>::lowest();
    float TiempoJugada = 0;  // run clock, seconds
    // Height the character was moved up without climbing (an ability's escape):
    // taken off its height before the height, record and targets see it.
    float AlturaSinEscalar = 0;

    // Distance below the reference character at which pillars and pickups go.
    static constexpr float kDistanciaLimpieza = 30;
    // Below this gap between a hazard's top and a pillar's underside, the hazard's
    // knock-back throws the character into the underside and back onto the hazard.
    static constexpr float kHuecoSujecion = 2.6f;
    static constexpr float kDiametroPersonaje = 0.7f;
    static constexpr float kAlturaDesbloqueo8a10 = 420;
    static constexpr int kNivelDesbloqueo8a10 = 25;

    // ---- record ----
    void CargarDatos();
    void GuardarDatos();

    // ---- pillar stack ----
    void GenerarPlataforma(bool inicial);
    void BloquearPlataformas();
    void BloquearPlataformasNivel();

    // ---- weighted pickups ----
    void GenerarElementos();
    void BloquearElementos();   // height gates (endless mode)
    void ElementosTienda();     // ownership gates
    // The walk of the draw for a value r in [0, total]: the first entry whose running
    // sum reaches r, or none (everything blocked, or r in the shield's share while it is on).
    std::optional<size_t> ElegirElemento(float r);
    // Whether entry n is out of the draw.
    bool ElementoEstaBloqueado(size_t n) const;

    // PlataformasBloqueadas as a set of template identities.
    bool EstaBloqueada(const eng::TemplateRef& t) const;
    void Bloquear(const eng::TemplateRef& t);
    void Desbloquear(const eng::TemplateRef& t);

    // ---- height, record, fall limit, targets, clock ----
    // The character was just moved `Desplazamiento` units straight up by something
    // other than climbing: the view, walls and fall limit move with it, the stack
    // carries on around it without building what was skipped, and the height and
    // record count only what is climbed.
    void SubidaSinEscalar(float Desplazamiento);
    void ActualizarBarraCaida(float PosicionJugadorY);
    static std::string FormatoLectura(float Altura);
    void Tutoial();
    void RevisarMisionAltura();
    void MisionNiveles(int Index);
    eng::Routine TiempoParaAparecerPanel(float);
    void VerificarVida();

    // Recargable
    void RecargarDesdeHub() override { CargarDatos(); }
    const char* TipoRecargable() const override { return "MapaManager"; }

    void start() override;
    // The fall limit (a trigger the character meets), the stack, the height and
    // the record follow the character step by step, so a run is the same at any
    // frame rate.
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;

    static void declare(eng::Fields<MapaManager>& f);

private:
    static constexpr const char* kReloj = "RelojDeJuego";

    void IniciarReloj();
    eng::Routine RelojDeJuego();
    void LimpiarLejanos(std::vector<eng::Ref<eng::Object>>& lista, float yReferencia);
    eng::Object* PersonajeDeReferencia() const;
    void SeguirLimiteCaida();
    void AlturaYRecord(float y);
    void CompletarObjetivo();
    void CongelarPlayers();
    // Template number n as a template; empty when the list is shorter.
    const eng::TemplateRef* Plantilla(size_t n) const;
    bool EsPlantilla1819(const eng::TemplateRef& t) const;
    void DespejarLanzamiento(const eng::Object& lanzamiento, eng::Object& pilar, float w);
    void DespejarPeligros(const eng::Object& pilar, float w);
    // Half the width that pillars and pickups are drawn over.
    float MedioAnchoColocacion();
    // Moves a placed group so that every member lies within the draw range.
    static void DentroDelAlcance(eng::Object& copia, float minX, float maxX);

    void BloquearElemento(size_t n);
    void DesbloquearElemento(size_t n);
    // Whether entry n may be drawn at all (exists, has a usable weight).
    bool ElementoUtilizable(size_t n);
    void AvisarUnaVez(const std::string& texto);

    // Entries without a template have no identity to block by; their gates are kept by number.
    std::vector<size_t> bloqueadosSinPlantilla_;
    std::vector<std::string> avisados_;
};
