#include "game/world/MapaManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/player/Player.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"
#include "game/world/PanelFinal.h"
#include "game/world/PilarBola.h"
#include "game/world/PilarFuerzaMovimiento.h"
#include "game/world/PilarVerde.h"
#include "game/world/SeguidorDeAltura.h"

PJ_REGISTER_COMPONENT(MapaManager)

namespace {

constexpr eng::Color kVerde{0, 1, 0, 1};
constexpr eng::Color kAmarillo{1, 0.92156863f, 0.015686275f, 1};
constexpr eng::Color kRojo{1, 0, 0, 1};
// Where the stack starts again after an escape: this many gaps below the character,
// less this much, so the highest of them lies just under its feet.
constexpr float kPilaresBajoEscape = 4;
constexpr float kHolguraEscape = 1.5f;

// One template counts as one, wherever it stands in the list: the loader hands
// out the same parsed data for every use of a name.
bool MismaPlantilla(const eng::TemplateRef& a, const eng::TemplateRef& b) {
    if (a.data || b.data) return a.data == b.data;
    return a.name == b.name;
}

eng::Random& Azar() { return *eng::platform().random; }
eng::IPreferences& Prefs() { return *eng::platform().prefs; }

}  // namespace

void MapaManager::declare(eng::Fields<MapaManager>& f) {
    f.field("Plataformas", &MapaManager::Plataformas)
        .field("Players", &MapaManager::Players)
        .field("CantidadPlataforma", &MapaManager::CantidadPlataforma)
        .field("spawnY", &MapaManager::spawnY)
        .field("alturaPlataforma", &MapaManager::alturaPlataforma)
        .field("AlturaMaxima1819", &MapaManager::AlturaMaxima1819)
        .field("PlataformasBloqueadas", &MapaManager::PlataformasBloqueadas)
        .field("Activar8y9y10", &MapaManager::Activar8y9y10)
        .field("Activar21y22", &MapaManager::Activar21y22)
        .field("NivelInfinitoActivado", &MapaManager::NivelInfinitoActivado)
        .field("NivelActivado", &MapaManager::NivelActivado)
        .field("PanelGanada", &MapaManager::PanelGanada)
        .field("AlturaActualtext", &MapaManager::AlturaActualtext)
        .field("gameobjectLimiteCaida", &MapaManager::gameobjectLimiteCaida)
        .field("DistanciaLimiteY", &MapaManager::DistanciaLimiteY)
        .field("BarraCaida", &MapaManager::BarraCaida)
        .field("TextDeNivelCompletado", &MapaManager::TextDeNivelCompletado)
        .field("BotonesMovimientos", &MapaManager::BotonesMovimientos)
        .field("SonidoGanda", &MapaManager::SonidoGanda)
        .field("NivelCompletado", &MapaManager::NivelCompletado)
        .field("Objectivo", &MapaManager::Objectivo)
        .field("AlturaTutorial", &MapaManager::AlturaTutorial)
        .field("TextTiempo", &MapaManager::TextTiempo)
        .field("ElementosObjectos", &MapaManager::ElementosObjectos)
        .field("ElementoBloqueado", &MapaManager::ElementoBloqueado)
        .field("HolguraLanzamiento", &MapaManager::HolguraLanzamiento)
        .field("AnchoColumna", &MapaManager::AnchoColumna)
        .field("AlturaElementoMin", &MapaManager::AlturaElementoMin)
        .field("AlturaElementoMax", &MapaManager::AlturaElementoMax)
        .field("Ninja", &MapaManager::Ninja)
        .field("player_", &MapaManager::player_)
        .field("panelfinal", &MapaManager::panelfinal)
        .field("DatosManager", &MapaManager::DatosManager)
        .method("CargarDatos", &MapaManager::CargarDatos)
        .method("GuardarDatos", &MapaManager::GuardarDatos)
        .method("VerificarVida", &MapaManager::VerificarVida)
        .method("MisionNiveles", &MapaManager::MisionNiveles);
}

// ---------------------------------------------------------------- record

void MapaManager::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    EstrellaVentaja = d.EstrellaVentajaData;
    CoinVentaja = d.CoinVentajaData;
    EscudoCantidad = d.CantidaddEscudoData;
    CorazonVentajaInfitino = d.CorazonVentaja;
    NinjaPlayer = d.NinjaRojoData;
    PuntoTutorial = d.PuntoPlayerTutorialData;
    NivelActualPuntoMapa = d.NivelActualData;
    VidaPlayer = d.corazones;
}

void MapaManager::GuardarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.NivelActualData = NivelActualPuntoMapa;
    d.PuntoPlayerTutorialData = PuntoTutorial;
    // The hub reload below refreshes the character from the file; its bounces of this run
    // are saved only now and then, so they go into the file first.
    if (player_) player_->EscribirCopias();
    d.SaveData();
    if (DatosManager) DatosManager->CargarDatos();
}

// ---------------------------------------------------------------- start and frame

void MapaManager::start() {
    CargarDatos();
    if (PuntoTutorial >= 1) TutorialCompletado = true;
    IniciarReloj();

    if (!Ninja) {
        for (auto& o : world().objects()) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            if (eng::Component* n = eng::findComponentByTypeName(*o, "NinjaHabilidad")) {
                Ninja = n;
                break;
            }
        }
    }
    if (!player_) player_ = world().findObjectOfType<Player>();
    if (!panelfinal) panelfinal = world().findObjectOfType<PanelFinal>();
    if (!DatosManager && PanelGanada) DatosManager = world().findObjectOfType<CargarDatosManager>();

    PanelGanada->setActive(false);

    // The height keys change on most frames of a climb: their saves alone reach the disk at
    // most twice a second (and at once at the end of the run, a scene change or quitting).
    Prefs().setFrequentKeys({"RecordMaximo", "AlturaActual"}, 0.5);
    Recordmaximo = Prefs().GetFloat("RecordMaximo", 0);
    AlturaActualtext->setText(FormatoLectura(0));

    for (int i = 0; i < CantidadPlataforma; ++i) GenerarPlataforma(true);
}

void MapaManager::fixedUpdate() {
    for (size_t i = 0; i < Players.size(); ++i) {
        SeguirLimiteCaida();
        // A removed entry ends the step's work here, as any missing reference does.
        const float y = Players[i]->transform().position().y;
        if (y > spawnY - alturaPlataforma * static_cast<float>(CantidadPlataforma)) GenerarPlataforma(false);
        AlturaYRecord(y - AlturaSinEscalar);
    }

    eng::Object* referencia = PersonajeDeReferencia();
    if (!referencia) return;
    const float yReferencia = referencia->transform().position().y;
    LimpiarLejanos(PlataformasActivas, yReferencia);
    LimpiarLejanos(ElementosActivos, yReferencia);
}

eng::Object* MapaManager::PersonajeDeReferencia() const {
    for (auto& p : Players) {
        eng::Object* o = p.tryGet();
        if (o && !o->destroyed() && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

void MapaManager::LimpiarLejanos(std::vector<eng::Ref<eng::Object>>& lista, float yReferencia) {
    for (size_t i = lista.size(); i-- > 0;) {
        eng::Object* o = lista[i].tryGet();
        // Removed by someone else: left in the list, never touched again.
        if (!o || o->destroyed()) continue;
        if (o->transform().position().y < yReferencia - kDistanciaLimpieza) {
            world().destroy(*o);
            lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// ---------------------------------------------------------------- pillar stack

const eng::TemplateRef* MapaManager::Plantilla(size_t n) const {
    return n < Plataformas.size() ? &Plataformas[n] : nullptr;
}

bool MapaManager::EstaBloqueada(const eng::TemplateRef& t) const {
    return std::any_of(PlataformasBloqueadas.begin(), PlataformasBloqueadas.end(),
                       [&](const eng::TemplateRef& b) { return MismaPlantilla(b, t); });
}

void MapaManager::Bloquear(const eng::TemplateRef& t) {
    if (!EstaBloqueada(t)) PlataformasBloqueadas.push_back(t);
}

void MapaManager::Desbloquear(const eng::TemplateRef& t) {
    std::erase_if(PlataformasBloqueadas, [&](const eng::TemplateRef& b) { return MismaPlantilla(b, t); });
}

bool MapaManager::EsPlantilla1819(const eng::TemplateRef& t) const {
    return MismaPlantilla(t, Plataformas.at(18)) || MismaPlantilla(t, Plataformas.at(19));
}

void MapaManager::GenerarPlataforma(bool inicial) {
    if (NivelInfinitoActivado || !TutorialCompletado) BloquearPlataformas();
    if (NivelActivado) BloquearPlataformasNivel();

    // The gates never block 0 to 2, so this only fails on scene data that blocks everything;
    // better a logged error than a frame that never ends.
    if (std::all_of(Plataformas.begin(), Plataformas.end(), [&](auto& t) { return EstaBloqueada(t); }))
        throw eng::Error("MapaManager: no hay plataformas permitidas en Plataformas");

    const int cantidad = static_cast<int>(Plataformas.size());
    const eng::TemplateRef* elegida = nullptr;
    do {
        elegida = &Plataformas[static_cast<size_t>(Azar().Range(0, cantidad))];
    } while (EstaBloqueada(*elegida));

    float distancia = alturaPlataforma;
    if (!inicial && EsPlantilla1819(*elegida)) distancia = alturaPlataforma + AlturaMaxima1819;
    spawnY += distancia;

    const float w = MedioAnchoColocacion();
    const float x = Azar().Range(0.5f - w, w - 0.5f);

    eng::Object* debajo = PlataformasActivas.empty() ? nullptr : PlataformasActivas.back().tryGet();
    eng::Object& pilar = world().instantiate(*elegida, eng::Vec3{x, spawnY, 1}, 0.0f);
    PlataformasActivas.emplace_back(&pilar);
    if (debajo && HolguraLanzamiento > 0) DespejarLanzamiento(*debajo, pilar, w);
    if (!inicial) DespejarPeligros(pilar, w);

    if (!inicial && Azar().Value() <= 0.5f) GenerarElementos();
}

namespace {

bool EsLanzamiento(const eng::Object& o) { return o.getComponent<PilarVerde>() || o.getComponent<PilarBola>(); }

// Half the width of a pillar's solid part.
float MedioAncho(const eng::Object& o) {
    const float escala = std::fabs(o.transform().lossyScale().x);
    if (auto* caja = o.getComponent<eng::BoxCollider>()) return caja->size.x * escala / 2;
    if (auto* circulo = o.getComponent<eng::CircleCollider>()) return circulo->radius * escala;
    return 0;
}

// Half the height of a pillar's solid part.
float MedioAlto(const eng::Object& o) {
    const float escala = std::fabs(o.transform().lossyScale().y);
    if (auto* caja = o.getComponent<eng::BoxCollider>()) return caja->size.y * escala / 2;
    if (auto* circulo = o.getComponent<eng::CircleCollider>()) return circulo->radius * escala;
    return 0;
}

}  // namespace

// A launch throws the character straight up at the physics cap; a pillar right over it
// sends the character into its underside, back onto the launch, and up again without
// end. The pillar above a launch therefore keeps out of its column.
void MapaManager::DespejarLanzamiento(const eng::Object& lanzamiento, eng::Object& pilar, float w) {
    if (!EsLanzamiento(lanzamiento) || pilar.getComponent<PilarFuerzaMovimiento>()) return;
    const float xl = lanzamiento.transform().position().x;
    const float distancia = MedioAncho(lanzamiento) + MedioAncho(pilar) + HolguraLanzamiento;
    eng::Vec3 p = pilar.transform().position();
    if (std::fabs(p.x - xl) >= distancia) return;
    const float minX = 0.5f - w, maxX = w - 0.5f;
    // Drawn again from what is left on either side, so the place stays a uniform draw.
    const float izquierda = std::max(0.0f, (xl - distancia) - minX);
    const float derecha = std::max(0.0f, maxX - (xl + distancia));
    if (izquierda + derecha <= 0) return;  // a view too narrow to clear: nothing better to do
    const float r = Azar().Range(0.0f, izquierda + derecha);
    p.x = r < izquierda ? minX + r : xl + distancia + (r - izquierda);
    pilar.transform().setPosition(p);
}

namespace {

// The members of a placed copy that hurt on touch and stand still.
bool HiereAlTocar(const eng::Object& o) {
    return o.compareTag("Puya") || o.compareTag("Hoguera") || o.compareTag("BolaGiro");
}

struct Extension {
    float izq, der, arriba;  // x of the left and right edges, y of the top
};

std::optional<Extension> MedirPeligro(eng::Object& copia) {
    std::vector<eng::Collider*> miembros;
    copia.getComponentsInChildren(miembros, true);
    std::optional<Extension> e;
    for (eng::Collider* c : miembros) {
        if (!HiereAlTocar(c->object())) continue;
        const eng::Vec2 centro = c->worldCenter();
        const float medio = MedioAncho(c->object());
        float alto = 0;
        if (auto* caja = dynamic_cast<eng::BoxCollider*>(c))
            alto = caja->size.y * std::fabs(c->object().transform().lossyScale().y) / 2;
        else
            alto = medio;
        const Extension m{centro.x - medio, centro.x + medio, centro.y + alto};
        if (!e) e = m;
        else e = Extension{std::min(e->izq, m.izq), std::max(e->der, m.der), std::max(e->arriba, m.arriba)};
    }
    return e;
}

}  // namespace

// A hazard that hurts on touch, left right under the new pillar, could hold the character
// between the two: its knock-back throws the character up into the underside, the
// underside sends it back onto the hazard, a heart every time. Such a copy moves out from
// under the pillar, drawn again from what is left on either side within the walls; under a
// moving pillar, which sweeps the whole row, or with no room left, it is not placed.
void MapaManager::DespejarPeligros(const eng::Object& pilar, float w) {
    const float debajo = pilar.transform().position().y - MedioAlto(pilar);
    const float xp = pilar.transform().position().x;
    const bool movil = pilar.getComponent<PilarFuerzaMovimiento>();
    for (size_t i = ElementosActivos.size(); i-- > 0;) {
        eng::Object* copia = ElementosActivos[i].tryGet();
        if (!copia || copia->destroyed()) continue;
        const std::optional<Extension> e = MedirPeligro(*copia);
        if (!e || e->arriba >= debajo || debajo - e->arriba >= kHuecoSujecion) continue;
        const float libre = MedioAncho(pilar) + kDiametroPersonaje;
        const float izqLibre = xp - libre, derLibre = xp + libre;  // the span to keep clear
        if (!movil && (e->der <= izqLibre || e->izq >= derLibre)) continue;
        eng::Vec3 p = copia->transform().position();
        float desde = 0.5f - w, hasta = w - 0.5f;  // where the copy's point may go, kept in reach
        {
            std::vector<eng::Collider*> miembros;
            copia->getComponentsInChildren(miembros, true);
            for (eng::Collider* c : miembros) {
                const float dx = c->worldCenter().x - p.x;
                desde = std::max(desde, 0.5f - w - dx);
                hasta = std::min(hasta, w - 0.5f - dx);
            }
        }
        const float izquierda = movil ? 0 : std::max(0.0f, std::min(hasta, izqLibre - (e->der - p.x)) - desde);
        const float derecha = movil ? 0 : std::max(0.0f, hasta - std::max(desde, derLibre - (e->izq - p.x)));
        if (izquierda + derecha <= 0) {
            world().destroy(*copia);
            ElementosActivos.erase(ElementosActivos.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float r = Azar().Range(0.0f, izquierda + derecha);
        p.x = r < izquierda ? desde + r : std::max(desde, derLibre - (e->izq - p.x)) + (r - izquierda);
        copia->transform().setPosition(p);
    }
}

float MapaManager::MedioAnchoColocacion() {
    if (AnchoColumna > 0) return AnchoColumna / 2;
    eng::Camera* camara = eng::Camera::main(world());
    if (!camara) throw eng::MissingReference("MapaManager: no hay camara principal");
    return camara->halfWidth();
}

// A group's members sit beside the drawn point, so a point near the edge would put one
// behind a wall, out of the character's reach. The group's place is drawn over what is
// left of the range instead: the point drawn over the whole range is mapped linearly onto
// the narrower one, still a uniform draw, and a single pickup stays where it was drawn.
// Nothing of a pickup reads its position before its first frame, so it can move here.
void MapaManager::DentroDelAlcance(eng::Object& copia, float minX, float maxX) {
    std::vector<eng::Collider*> miembros;
    copia.getComponentsInChildren(miembros, true);
    if (miembros.empty()) return;
    eng::Vec3 p = copia.transform().position();
    float izq = 0, der = 0;  // the members' reach to either side of the drawn point
    for (eng::Collider* c : miembros) {
        const float dx = c->worldCenter().x - p.x;
        izq = std::min(izq, dx);
        der = std::max(der, dx);
    }
    if (izq == 0 && der == 0) return;
    const float desde = minX - izq, hasta = maxX - der;
    const float ancho = maxX - minX;
    float x = (desde + hasta) / 2;  // a group wider than the range: centred
    if (hasta > desde && ancho > 0) x = desde + (p.x - minX) * (hasta - desde) / ancho;
    p.x = x;
    copia.transform().setPosition(p);
}

void MapaManager::BloquearPlataformas() {
    const float h = AlturaActual;
    const int L = NivelActualPuntoMapa;

    if (!TutorialCompletado)
        for (size_t n = 3; n <= 22; ++n)
            if (auto* t = Plantilla(n)) Bloquear(*t);

    if (Plataformas.size() < 2) return;

    if (h < kAlturaDesbloqueo8a10 || L <= kNivelDesbloqueo8a10)
        for (size_t n = 8; n <= 10; ++n)
            if (auto* t = Plantilla(n)) Bloquear(*t);
    if (h >= kAlturaDesbloqueo8a10 || L >= kNivelDesbloqueo8a10)
        for (size_t n = 8; n <= 10; ++n)
            if (auto* t = Plantilla(n)) Desbloquear(*t);
}

void MapaManager::BloquearPlataformasNivel() {
    PlataformasBloqueadas.clear();
    if (Plataformas.size() < 2) return;
    if (!Activar8y9y10)
        for (size_t n = 8; n <= 10; ++n)
            if (auto* t = Plantilla(n)) Bloquear(*t);
    if (!Activar21y22)
        for (size_t n = 20; n <= 21; ++n)
            if (auto* t = Plantilla(n)) Bloquear(*t);
}

// ---------------------------------------------------------------- weighted pickups

namespace {
constexpr size_t kEntradaNinja = 6;
constexpr size_t kEntradaEscudo = 9;
}  // namespace

void MapaManager::AvisarUnaVez(const std::string& texto) {
    if (std::find(avisados_.begin(), avisados_.end(), texto) != avisados_.end()) return;
    avisados_.push_back(texto);
    eng::log::warning(texto);
}

bool MapaManager::ElementoEstaBloqueado(size_t n) const {
    if (n >= ElementosObjectos.size()) return true;
    const eng::TemplateRef& t = ElementosObjectos[n].Objectos;
    if (!t) return std::find(bloqueadosSinPlantilla_.begin(), bloqueadosSinPlantilla_.end(), n) != bloqueadosSinPlantilla_.end();
    return std::any_of(ElementoBloqueado.begin(), ElementoBloqueado.end(),
                       [&](const eng::TemplateRef& b) { return MismaPlantilla(b, t); });
}

void MapaManager::BloquearElemento(size_t n) {
    if (n >= ElementosObjectos.size() || ElementoEstaBloqueado(n)) return;
    const eng::TemplateRef& t = ElementosObjectos[n].Objectos;
    if (t) ElementoBloqueado.push_back(t);
    else bloqueadosSinPlantilla_.push_back(n);
}

void MapaManager::DesbloquearElemento(size_t n) {
    if (n >= ElementosObjectos.size()) return;
    const eng::TemplateRef& t = ElementosObjectos[n].Objectos;
    if (t) std::erase_if(ElementoBloqueado, [&](const eng::TemplateRef& b) { return MismaPlantilla(b, t); });
    else std::erase(bloqueadosSinPlantilla_, n);
}

bool MapaManager::ElementoUtilizable(size_t n) {
    const float peso = ElementosObjectos[n].Probabilidad;
    if (std::isfinite(peso) && peso >= 0) return true;
    // A negative weight would pull the running sum back and make the draw pick the wrong entry.
    AvisarUnaVez(fmt::format("MapaManager: la entrada {} de ElementosObjectos tiene un peso no valido ({}); se omite",
                             n, peso));
    return false;
}

void MapaManager::BloquearElementos() {
    struct Compuerta {
        float altura;
        size_t entrada;
    };
    static constexpr Compuerta kCompuertas[] = {{20, 1},  {40, 2},   {60, 3},   {80, 4},  {0, 6},
                                                {100, 7}, {120, 8}, {200, 11}, {250, 12}};
    if (ElementosObjectos.size() <= 12)
        AvisarUnaVez(fmt::format("MapaManager: ElementosObjectos tiene {} entradas y las compuertas de altura nombran "
                                 "hasta la 12; las que faltan se omiten",
                                 ElementosObjectos.size()));
    for (const Compuerta& c : kCompuertas) {
        if (AlturaActual < c.altura) BloquearElemento(c.entrada);
        else DesbloquearElemento(c.entrada);
    }
}

void MapaManager::ElementosTienda() {
    const std::pair<int, size_t> compuertas[] = {{CorazonVentajaInfitino, 0},
                                                 {NinjaPlayer, kEntradaNinja},
                                                 {EscudoCantidad, kEntradaEscudo},
                                                 {CoinVentaja, 10},
                                                 {EstrellaVentaja, 13}};
    for (auto [copia, entrada] : compuertas)
        if (copia <= 0 && ElementosObjectos.size() > entrada) BloquearElemento(entrada);
}

std::optional<size_t> MapaManager::ElegirElemento(float r) {
    float suma = 0;
    for (size_t n = 0; n < ElementosObjectos.size(); ++n) {
        if (ElementoEstaBloqueado(n) || !ElementoUtilizable(n)) continue;
        if (n == kEntradaEscudo && player_->EscudoActivo) continue;
        suma += ElementosObjectos[n].Probabilidad;
        if (r <= suma) return n;
    }
    return std::nullopt;
}

void MapaManager::GenerarElementos() {
    if (ElementosObjectos.empty()) return;  // a run without pickups
    if (ElementosObjectos.size() <= kEntradaEscudo)
        AvisarUnaVez(fmt::format("MapaManager: ElementosObjectos tiene {} entradas y la regla del escudo nombra la 9",
                                 ElementosObjectos.size()));
    if (NivelInfinitoActivado) BloquearElementos();
    ElementosTienda();

    // The shield's weight stays in the total while the shield is on: that share of draws
    // places nothing.
    float total = 0;
    for (size_t n = 0; n < ElementosObjectos.size(); ++n)
        if (!ElementoEstaBloqueado(n) && ElementoUtilizable(n)) total += ElementosObjectos[n].Probabilidad;

    const std::optional<size_t> elegida = ElegirElemento(Azar().Range(0.0f, total));
    if (!elegida) return;
    const eng::TemplateRef& plantilla = ElementosObjectos[*elegida].Objectos;
    if (!plantilla) return;  // its thing is not in the game yet

    const float w = MedioAnchoColocacion();
    const float x = Azar().Range(0.5f - w, w - 0.5f);
    const float y = Azar().Range(spawnY + AlturaElementoMin, spawnY + AlturaElementoMax);

    eng::Object& copia = world().instantiate(plantilla, eng::Vec3{x, y, 1}, 0.0f);
    ElementosActivos.emplace_back(&copia);
    DentroDelAlcance(copia, 0.5f - w, w - 0.5f);

    if (Ninja && *elegida == kEntradaNinja) {
        auto* sprite = copia.getComponentInChildren<eng::SpriteRenderer>(true);
        if (!sprite) {
            AvisarUnaVez("MapaManager: la copia de la entrada 6 no tiene sprite; no se hace opaca");
            return;
        }
        sprite->color.a = 1;
    }
}

// ---------------------------------------------------------------- height, record, fall limit

void MapaManager::SubidaSinEscalar(float Desplazamiento) {
    if (!(Desplazamiento > 0) || !std::isfinite(Desplazamiento)) return;
    AlturaSinEscalar += Desplazamiento;
    const eng::Vec3 arriba{0, Desplazamiento, 0};
    if (eng::Camera* camara = eng::Camera::main(world())) camara->transform().translate(arriba);
    for (SeguidorDeAltura* s : world().findObjectsOfType<SeguidorDeAltura>()) s->transform().translate(arriba);
    if (eng::Object* limite = gameobjectLimiteCaida.tryGet()) limite->transform().translate(arriba);
    if (posicionAnterior > std::numeric_limits<float>::lowest()) posicionAnterior += Desplazamiento;
    // Its air stream measures speed by the distance moved: the move is no launch.
    if (Player* p = player_.tryGet()) p->PosicionAnterior = p->PosicionAnterior + arriba;

    eng::Object* personaje = PersonajeDeReferencia();
    if (!personaje) return;
    const float y = personaje->transform().position().y;
    // A stack whose top is left far below starts again under the character: four
    // gaps below it, the first slab just under its feet, and the usual look-ahead
    // above, all at once so that no frame shows the climb without pillars. The
    // heights in between are never built.
    const float base = y - kPilaresBajoEscape * alturaPlataforma - kHolguraEscape;
    if (spawnY < base) spawnY = base;
    while (y > spawnY - alturaPlataforma * static_cast<float>(CantidadPlataforma)) GenerarPlataforma(false);
}

void MapaManager::SeguirLimiteCaida() {
    eng::Object* personaje = PersonajeDeReferencia();
    if (!personaje) return;
    const eng::Vec3 pos = personaje->transform().position();
    if (pos.y > posicionAnterior) {
        eng::Transform& limite = gameobjectLimiteCaida->transform();
        const eng::Vec3 p = limite.position();
        const eng::Vec3 objetivo{pos.x, pos.y - DistanciaLimiteY, p.z};
        const float t = eng::clamp01(time().deltaTime * 10);
        limite.setPosition(p + (objetivo - p) * t);
    }
    posicionAnterior = pos.y;
    ActualizarBarraCaida(pos.y);
}

void MapaManager::ActualizarBarraCaida(float PosicionJugadorY) {
    eng::RectTransform* barra = BarraCaida.tryGet();
    if (!barra) return;
    const float limiteY = gameobjectLimiteCaida->transform().position().y;
    const float f = eng::clamp01((PosicionJugadorY - limiteY) / DistanciaLimiteY);
    barra->transform().setLocalScale({f, 1, 1});
    if (auto* imagen = barra->getComponent<eng::Image>()) {
        if (f <= 0.2f) imagen->color = kRojo;
        else if (f <= 0.5f) imagen->color = kAmarillo;
        else imagen->color = eng::Color::white();
    }
}

std::string MapaManager::FormatoLectura(float Altura) { return eng::FormatHeight(Altura); }

void MapaManager::AlturaYRecord(float y) {
    if (y > Recordmaximo) {
        Recordmaximo = y;
        Prefs().SetFloat("RecordMaximo", Recordmaximo);
        Prefs().Save();
    }
    if (y > AlturaActual) {
        AlturaActual = y;
        Prefs().SetFloat("AlturaActual", AlturaActual);
        Prefs().Save();
        AlturaActualtext->setText(FormatoLectura(AlturaActual));
        if (PuntoTutorial >= 1) TutorialCompletado = true;
        else Tutoial();
        RevisarMisionAltura();
    }
}

// ---------------------------------------------------------------- targets

void MapaManager::Tutoial() {
    if (AlturaActual < AlturaTutorial) return;
    PuntoTutorial += 1;
    CompletarObjetivo();
    GuardarDatos();
}

void MapaManager::RevisarMisionAltura() {
    const int i = NivelActualPuntoMapa;
    if (i < 0 || static_cast<size_t>(i) >= NivelCompletado.size() || NivelCompletado[static_cast<size_t>(i)]) return;
    const float objetivo = Objectivo.at(static_cast<size_t>(i));
    if (AlturaActual >= objetivo) {
        MisionNiveles(i);
    } else if (eng::Text* t = TextDeNivelCompletado.tryGet()) {
        t->setText("Go up " + eng::FormatShortPlain(objetivo) + " M");
        t->color = eng::Color::white();
    }
}

void MapaManager::MisionNiveles(int Index) {
    if (Index < 0 || static_cast<size_t>(Index) >= NivelCompletado.size()) return;
    const size_t n = static_cast<size_t>(Index);
    if (AlturaActual < Objectivo.at(n)) return;

    if (!NivelCompletado[n]) {
        NivelCompletado[n] = true;
        if (NivelActualPuntoMapa <= Index) {
            NivelActualPuntoMapa += 1;
            GuardarDatos();
            // Experience only comes with an advance of the map level.
            if (player_) player_->AgregarExperiencia(5);
        }
    }
    CompletarObjetivo();
}

// What reaching a target looks like, shared by the tutorial and the map levels.
void MapaManager::CompletarObjetivo() {
    TextDeNivelCompletado->setText("Completed");
    TextDeNivelCompletado->color = kVerde;
    for (auto& b : BotonesMovimientos)
        if (b) b->setActive(false);
    if (player_) player_->PerderVidaFalse();
    CongelarPlayers();
    startRoutine(TiempoParaAparecerPanel(0));
    Prefs().commit();  // the run's height goes to disk when the run ends
}

void MapaManager::CongelarPlayers() {
    for (auto& p : Players) {
        eng::Object* o = p.tryGet();
        if (!o) continue;
        if (auto* rb = o->getComponent<eng::Rigidbody>()) {
            rb->setVelocity({0, 0});
            rb->setAngularVelocity(0);
            rb->setType(eng::BodyType::Static);
        }
    }
}

eng::Routine MapaManager::TiempoParaAparecerPanel(float) {
    co_await eng::WaitSeconds{0.5};
    if (SonidoGanda) SonidoGanda->play();
    if (PanelGanada) PanelGanada->setActive(true);
    if (panelfinal) panelfinal->PanelGanadaComponente();
    GuardarDatos();
}

// ---------------------------------------------------------------- run clock

void MapaManager::IniciarReloj() {
    stopRoutines(kReloj);
    startRoutine(RelojDeJuego(), kReloj);
}

eng::Routine MapaManager::RelojDeJuego() {
    TiempoJugada = 0;
    for (;;) {
        TiempoJugada += time().deltaTime;
        if (VidaPlayer >= 1) {
            if (eng::Text* t = TextTiempo.tryGet()) {
                // Whole hours are not shown: a clock past an hour starts again at 00.
                const long long total = static_cast<long long>(std::floor(TiempoJugada));
                t->setText(fmt::format("{:02}:{:02}", (total / 60) % 60, total % 60));
            }
        }
        co_await eng::NextFrame{};
    }
}

void MapaManager::VerificarVida() {
    VidaPlayer = PlayerData::Instance().corazones;
    IniciarReloj();
}

// ---------------------------------------------------------------- own fall-limit trigger

void MapaManager::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("LimteCaida")) return;
    player_->Corazones = 0;
    world().destroy(object());
    player_->GuardarDatos();
}
