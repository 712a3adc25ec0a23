#include "game/player/Player.h"

#include <fmt/format.h>

#include <limits>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/powerups/EstrellaVentaja.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"
#include "game/state/Saldo.h"
#include "game/world/PanelFinal.h"
#include "game/world/Pilarfuerza.h"
#include "game/powerups/Turbo.h"

PJ_REGISTER_COMPONENT(Player)

namespace {

constexpr eng::Color kRojo{1, 0, 0, 1};
constexpr eng::Color kAmarillo{1, 0.92156863f, 0.015686275f, 1};
constexpr int kRebotesPorExperiencia = 50;
constexpr int kSubidaUmbralPorNivel = 3;
constexpr int kCorazonesAlRevivir = 3;
// A revived character stands this far (world units) clear of the fall limit's top at least,
// so it lands on its pillar before the limit can touch it again.
constexpr float kMargenReaparecer = 1.5f;

// The top of the highest fall limit ("LimiteCaida") in the world; none when there is none.
std::optional<float> TopeLimiteCaida(const eng::World& w) {
    std::optional<float> tope;
    for (eng::Object* o : w.findObjectsWithTag("LimiteCaida")) {
        const float y = o->transform().position().y;
        float mitad = 0;
        if (auto* caja = o->getComponent<eng::BoxCollider>()) mitad = 0.5f * caja->size.y * o->transform().lossyScale().y;
        if (!tope || y + mitad > *tope) tope = y + mitad;
    }
    return tope;
}

bool SeguroSobre(const eng::Object& pilar, std::optional<float> tope) {
    return !tope || pilar.transform().position().y >= *tope + kMargenReaparecer;
}

// Effect lengths by upgrade level 0 to 5; a level outside leaves the length as it was.
constexpr float kInfinito = std::numeric_limits<float>::infinity();
constexpr float kTiemposRebote[] = {15, 20, 25, 25, 25, 25};
constexpr float kTiemposCoin[] = {10, 15, 18, 18, 18, 18};
constexpr float kTiemposEscudo[] = {15, 20, 30, 30, 30, kInfinito};
void porNivel(const float (&tabla)[6], int nivel, float& tiempo) {
    if (nivel >= 0 && nivel <= 5) tiempo = tabla[nivel];
}
constexpr eng::Vec3 kEscalaEscudo{-0.8585404f, -0.6342011f, 0.0028541903f};
constexpr int kNivelIman = 4;

void tocar(const eng::Ref<eng::AudioSource>& s) {
    if (s) s->play();
}
void mostrar(const eng::Ref<eng::Object>& o, bool visible) {
    if (o) o->setActive(visible);
}
void ponerCapa(eng::Object& o, int capa) {
    o.setLayer(capa);
    for (eng::Object* hijo : o.transform().children()) ponerCapa(*hijo, capa);
}

}  // namespace

void Player::declare(eng::Fields<Player>& f) {
    f.field("FuerzaSalto", &Player::FuerzaSalto)
        .field("CantidadSaltos", &Player::CantidadSaltos)
        .field("contadorSalto", &Player::contadorSalto)
        .field("FuerzaEmpuje", &Player::FuerzaEmpuje)
        .field("DuracionParpadeo", &Player::DuracionParpadeo)
        .field("IntervaloParpadeo", &Player::IntervaloParpadeo)
        .field("PlayerTransform", &Player::PlayerTransform)
        .field("escudo", &Player::escudo)
        .field("IconoEscudo", &Player::IconoEscudo)
        .field("AirePrefbs", &Player::AirePrefbs)
        .field("VelocidadHold", &Player::VelocidadHold)
        .field("PosicionAire", &Player::PosicionAire)
        .field("SonidoPerdida", &Player::SonidoPerdida)
        .field("SonidoSalto", &Player::SonidoSalto)
        .field("TomarObject", &Player::TomarObject)
        .field("Dano", &Player::Dano)
        .field("TomarCoin", &Player::TomarCoin)
        .field("SonidoEscudo", &Player::SonidoEscudo)
        .field("SonidoRebotar", &Player::SonidoRebotar)
        .field("Rebotetext", &Player::Rebotetext)
        .field("CoinTextPanel", &Player::CoinTextPanel)
        .field("Coratext", &Player::Coratext)
        .field("PanelPerdida", &Player::PanelPerdida)
        .field("PilarRojo", &Player::PilarRojo)
        .field("RebotesX2", &Player::RebotesX2)
        .field("CoinX2", &Player::CoinX2)
        .field("Saltar", &Player::Saltar)
        .method("CargarDatos", &Player::CargarDatos)
        .method("GuardarDatos", &Player::GuardarDatos)
        .method("PresionarIzq", &Player::PresionarIzq)
        .method("SoltarIzq", &Player::SoltarIzq)
        .method("PresionarDer", &Player::PresionarDer)
        .method("SoltarDer", &Player::SoltarDer)
        .method("Salto", &Player::Salto)
        .method("ParpadeoPorDano", &Player::ParpadeoPorDano)
        .method("PerderVidaFalse", &Player::PerderVidaFalse)
        .method("Revivir", &Player::Revivir)
        .method("AgregarExperiencia", &Player::AgregarExperiencia);
}

// ---------------------------------------------------------------- record

void Player::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    Rebote = d.Rebote;
    Corazones = d.corazones;
    Alpas = d.AlpasData;
    Coin = d.CoinData;
    Algodon = d.Algodon;
    RebotesEventos = d.ReboteEventosData;
    NivelPlayer = d.NivelPlayerData;
    Experiencia = d.ExperienciaObtenidaData;
    ExperienciPorNivel = d.ExperienciPorNivelData;
    EnemigoDestruido = d.EnemigoDestruidoData;
    ExperienciaPanel = d.ExperienciaData;
    CoinPanel = d.CoinPanelData;
    Texto();
    NivelRebotePlayer = d.RebotesNivelData;
    CoinVentajasPlayer = d.NivelCoinVentajaData;
    NivelEscudo = d.NivelEscudoData;
    NivelTurbo = d.TurboNivelData;
}

void Player::GuardarDatos() {
    EscribirCopias();
    PlayerData::Instance().SaveData();
    if (DatosManager) DatosManager->CargarDatos();
}

void Player::EscribirCopias() const {
    PlayerData& d = PlayerData::Instance();
    d.Rebote = Rebote;
    d.corazones = Corazones;
    d.AlpasData = Alpas;
    d.CoinData = Coin;
    d.Algodon = Algodon;
    d.ReboteEventosData = RebotesEventos;
    d.NivelPlayerData = NivelPlayer;
    d.ExperienciaData = Experiencia;
    d.ExperienciaObtenidaData = Experiencia;
    d.ExperienciPorNivelData = ExperienciPorNivel;
    d.EnemigoDestruidoData = EnemigoDestruido;
    d.CoinPanelData = CoinPanel;
}

// ---------------------------------------------------------------- lifecycle

void Player::awake() {
    CargarDatos();
    // A lost run leaves 0 hearts (or fewer, after a hit at 0): the next one starts with some.
    if (Corazones <= 0) {
        Corazones = saldo::Sumar(Corazones, 3);
        GuardarDatos();
    }
}

void Player::start() {
    IconoTraspasarPilar = world().find("Icono trapasar pilar");
    if (NivelPlayer <= 0) NivelPlayer = 1;
    if (Saltar) {
        Saltar->interactable = true;
        eng::Ref<Player> self(this);
        Saltar->onClick.addListener([self] {
            if (self) self->Salto();
        });
    }
    if (escudo) escudo->transform().setPosition(PlayerTransform->position());
    Componentes();
    if (RebotesX2) RebotesX2->object().setActive(false);
    mostrar(IconoEscudo, false);
    mostrar(IconoTraspasarPilar, false);
    if (CoinX2) CoinX2->object().setActive(false);
    EscudoActivo = false;
    EscudoCreado = false;
    if (!DatosManager) DatosManager = world().findObjectOfType<CargarDatosManager>();
    if (!panelfinal) panelfinal = world().findObjectOfType<PanelFinal>();
    if (!turbo) turbo = world().findObjectOfType<Turbo>();
    if (AirePrefbs) {
        eng::Object& aire = world().instantiate(AirePrefbs, transform().position());
        aire.transform().setParent(&object(), true);
        aire.transform().setLocalScale({0.4750738f, 0.5855182f, -0.21046628f});
        aire.transform().setLocalPosition(PosicionAire);
        if (auto* ps = aire.getComponentInChildren<eng::ParticleSystem>(true)) {
            ps->setWorldSpace(true);
            Aire = ps;
        }
    }
}

void Player::update() {
    Texto();
    if (ExperienciaPanel > 0) {
        // The result panel reads this after the run, even if the record was banked meanwhile.
        eng::platform().prefs->SetInt("ExperienciaPanel", Experiencia);
        eng::platform().prefs->Save();
    }
    EstrellasMap.clear();
    for (eng::Object* e : world().findObjectsWithTag("Estrella")) EstrellasMap.emplace_back(e);
}

void Player::fixedUpdate() {
    EfectoAire();
    Iman();
    // Steering moves the transform, not the body: the pillars own the vertical velocity.
    float paso = velocidadMovimiento * time().fixedDeltaTime;
    if (MoverIzq) transform().translate({-paso, 0, 0});
    else if (MoverDer) transform().translate({paso, 0, 0});
}

// The body moves only in the physics steps: measured per frame, a steady climb read as
// standing still in every frame without a step (at 144 fps most of them), and the effect
// flickered. Measured from step to step it reads the same at every frame rate.
void Player::EfectoAire() {
    if (!Aire) return;
    eng::Vec3 aqui = transform().position();
    float velocidad = eng::Vec3::distance(aqui, PosicionAnterior) / time().fixedDeltaTime;
    if (velocidad > VelocidadHold) {
        if (!Aire->isPlaying()) Aire->play();
    } else if (Aire->isPlaying()) {
        Aire->stop();
    }
    PosicionAnterior = aqui;
}

// ---------------------------------------------------------------- controls

void Player::PresionarIzq() { MoverIzq = true; }
void Player::SoltarIzq() { MoverIzq = false; }
void Player::PresionarDer() { MoverDer = true; }
void Player::SoltarDer() { MoverDer = false; }

void Player::Salto() {
    if (contadorSalto < 1) return;
    rb->setVelocity({0, 0});
    rb->addImpulse({0, FuerzaSalto});
    contadorSalto = 0;
    tocar(SonidoSalto);
}

void Player::Texto() {
    if (Coratext) Coratext->setText(eng::FormatCounter(Corazones));
    if (Rebotetext) Rebotetext->setText(eng::FormatCounter(RebotesEventos));
    if (CoinTextPanel) CoinTextPanel->setText(eng::FormatCounter(CoinPanel));
}

void Player::Componentes() {
    rb = getComponent<eng::Rigidbody>();
    SpriteRender = getComponent<eng::SpriteRenderer>();
}

// ---------------------------------------------------------------- pillar contacts

void Player::onCollisionEnter(const eng::Collision& c) { ContactoPilar(c.gameObject(), true); }

void Player::onTriggerEnter(eng::Collider& otroCollider) {
    eng::Ref<eng::Object> otro(&otroCollider.object());
    ContactoPilar(*otro, false);
    if (!otro) return;
    const std::string tag = otro->tag();
    const eng::Vec2 dondeEsta = otro->transform().position().xy();

    if (tag == "Alpas") {
        Alpas = saldo::Sumar(Alpas, 1);
        TomarRecogible(*otro, TomarObject);
    }
    if (tag == "Algodon") {
        Algodon = saldo::Sumar(Algodon, 1);
        TomarRecogible(*otro, TomarObject);
    }
    if (tag == "Vida") {
        Corazones = saldo::Sumar(Corazones, 1);
        TomarRecogible(*otro, TomarObject);
    }
    if (tag == "Coin") {
        CoinPanel = saldo::Sumar(CoinPanel, CoinX2Bool ? 2 : 1);
        TomarRecogible(*otro, TomarCoin);
    }
    if (tag == "Hoguera") DaÑo(1, dondeEsta);
    if (tag == "EnemigoDisparos" && PerderVida) DaÑo(1, dondeEsta);
    if (tag == "ReboteX2") TomarReboteX2();
    if (tag == "x2") TomarCoinX2();
    if (tag == "LimiteCaida" && PerderVida) CaidaLimite();
    if (tag == "Escudo" && !EscudoActivo) TomarEscudo();
    // Pads placed after the first frame are reached too: the level goes to the pad touched last.
    if (otro)
        if (auto* pad = otro->getComponent<Turbo>()) turbo = pad;
}

// Collectibles, hearts and coins are the character's to remove; the save follows at once.
void Player::TomarRecogible(eng::Object& recogible, const eng::Ref<eng::AudioSource>& sonido) {
    tocar(sonido);
    world().destroy(recogible);
    GuardarDatos();
}

void Player::ContactoPilar(eng::Object& pilar, bool solido) {
    const bool esPilarRojo = PilarRojo.tryGet() == &pilar;
    if (pilar.compareTag("Pilar")) {
        eng::Ref<eng::SpriteRenderer>(pilar.getComponent<eng::SpriteRenderer>())->color = kRojo;
        tocar(SonidoRebotar);
        contadorSalto = CantidadSaltos;
        auto* fuerza = pilar.getComponent<Pilarfuerza>();
        if (!esPilarRojo && fuerza && !fuerza->tocada) {
            ConteoPilarNuevo(*fuerza);
            PilarReaparecer = &pilar;
        }
    }
    if (pilar.compareTag("Pilar2")) {
        eng::Ref<eng::SpriteRenderer>(pilar.getComponent<eng::SpriteRenderer>())->color = kAmarillo;
        if (solido) tocar(SonidoRebotar);
        contadorSalto = CantidadSaltos;
        if (EscudoCreado) tocar(SonidoRebotar);
        auto* fuerza = pilar.getComponent<Pilarfuerza>();
        if (!esPilarRojo && fuerza && !fuerza->tocada) {
            ConteoPilarNuevo(*fuerza);
            EfectosPilarAmarillo(solido);
        }
    }
}

void Player::ConteoPilarNuevo(Pilarfuerza& fuerza) {
    fuerza.tocada = true;
    RebotesEventos = saldo::Sumar(RebotesEventos, ReboteX4 ? 4 : (Rebotesx2Bool ? 2 : 1));
    // In 64 bits: next to the largest count the sum would wrap and grant at every bounce.
    if (int64_t{RebotesEventos} - ultimoReboteConExperiencia >= kRebotesPorExperiencia) {
        AgregarExperiencia(1);
        ultimoReboteConExperiencia = RebotesEventos;
        ExperienciaPanel = saldo::Sumar(ExperienciaPanel, 1);
        // AgregarExperiencia has just saved these very copies (the panel count is not stored),
        // so a second save would write the same file again: only its hub reload is left to do.
        if (DatosManager) DatosManager->CargarDatos();
    }
}

void Player::EfectosPilarAmarillo(bool solido) {
    if (CoinVentajasPlayer == 5 && EscudoActivo && NivelEscudo >= 4) {
        DistanciaVista = solido ? 875.0f : 5.0f;
        startRoutine(ImanRadioTemporal(), "ImanRadio");
    }
    if (EscudoActivo && NivelEscudo == 5) IniciarTraspaso(TiempoNivelEscudo);
    // Only the star companions: an object tagged "Estrella" may be something else.
    for (const auto& e : EstrellasMap)
        if (eng::Object* o = e.tryGet())
            if (auto* estrella = o->getComponent<EstrellaVentaja>()) estrella->Vista50();
    if (!solido && NivelTurbo == 4) {
        NivelTurbo = 5;
        if (turbo) turbo->ActualizarNivelTurbo();
    }
}

eng::Routine Player::ImanRadioTemporal() {
    co_await eng::WaitSeconds{10.0};
    DistanciaVista = 500;
}

// ---------------------------------------------------------------- pickups and power-ups

void Player::TiempoRebotex2Nivel() { porNivel(kTiemposRebote, NivelRebotePlayer, TiempoNivelRebote); }
void Player::TiempoCoinNivel() { porNivel(kTiemposCoin, CoinVentajasPlayer, TiempoNivelCoin); }
void Player::TiempoEscudoNivel() { porNivel(kTiemposEscudo, NivelEscudo, TiempoNivelEscudo); }

void Player::TomarReboteX2() {
    if (!Rebotesx2Bool && !ReboteX4) {
        Rebotesx2Bool = true;
        MostrarRebotesX2(2);
    } else if (Rebotesx2Bool && !ReboteX4 && NivelRebotePlayer >= 4) {
        Rebotesx2Bool = false;
        ReboteX4 = true;
        MostrarRebotesX2(4);
    } else {
        stopRoutines("RebotesX2");
    }
    TiempoRebotex2Nivel();
    startRoutine(RebotesX2Tiempo(TiempoNivelRebote), "RebotesX2");
}

// The icon says how many times a bounce counts now: its label, when it has one,
// shows the factor.
void Player::MostrarRebotesX2(int factor) {
    if (!RebotesX2) return;
    RebotesX2->object().setActive(true);
    if (auto* etiqueta = RebotesX2->object().getComponentInChildren<eng::Text>(true))
        etiqueta->setText(fmt::format("⇈{}", factor));
}

// The earliest timer still running ends both double and quadruple bounces.
eng::Routine Player::RebotesX2Tiempo(float segundos) {
    co_await eng::WaitSeconds{segundos};
    ReboteX4 = false;
    Rebotesx2Bool = false;
    if (RebotesX2) RebotesX2->object().setActive(false);
}

void Player::TomarCoinX2() {
    if (CoinX2) CoinX2->object().setActive(true);
    TiempoCoinNivel();
    startRoutine(CoinX2Tiempo(), "CoinX2");
}

// A second pickup does not extend the effect: the first routine to end switches it off.
eng::Routine Player::CoinX2Tiempo() {
    if (CoinX2) CoinX2->object().setActive(true);
    CoinX2Bool = true;
    co_await eng::WaitSeconds{TiempoNivelCoin};
    CoinX2Bool = false;
    if (CoinX2) CoinX2->object().setActive(false);
}

void Player::TomarEscudo() {
    if (!EscudoCreado) {
        CrearEscudo();
        EscudoCreado = true;
    }
    tocar(TomarObject);
    tocar(SonidoEscudo);
    ActivarEscudo();
    if (NivelEscudo >= 1) {
        Circulo()->setTrigger(true);
        mostrar(IconoTraspasarPilar, true);
        TiempoEscudoNivel();
        IniciarTraspaso(TiempoNivelEscudo);
    }
}

void Player::ActivarEscudo() {
    escudo->object().setActive(true);
    escudo->play();
    mostrar(IconoEscudo, true);
    EscudoActivo = true;
    ++escudoNumero_;
}

void Player::IniciarTraspaso(float segundos) { startRoutine(TraspasarPilares(segundos), "Traspasar"); }

// Not cancelled by later ones: the first to end makes the character solid again.
eng::Routine Player::TraspasarPilares(float segundos) {
    Circulo()->setTrigger(true);
    co_await eng::WaitSeconds{segundos};
    Circulo()->setTrigger(false);
    mostrar(IconoTraspasarPilar, false);
}

void Player::CrearEscudo() {
    eng::Object& copia = world().instantiate(escudo->object(), transform().position(), 0.0f);
    copia.transform().setLocalScale(kEscalaEscudo);
    copia.transform().setParent(&PlayerTransform->object(), false);
    copia.transform().setLocalPosition({0, 0, 0});
    // One copy at a time: the one made before goes once the new one takes over.
    if (eng::Object* vieja = escudoCopia_.tryGet(); vieja && vieja != &copia) world().destroy(*vieja);
    escudoCopia_ = &copia;
    escudo = copia.getComponent<eng::ParticleSystem>();
    tocar(SonidoEscudo);
    copia.setActive(false);
}

void Player::DesactivarEscudoTurboComponente() { startRoutine(FinEscudoTurbo(escudoNumero_), "EscudoTurbo"); }

// Ends only the shield the turbo gave: one picked up after a hit took the turbo's stays.
eng::Routine Player::FinEscudoTurbo(uint64_t escudoDado) {
    co_await eng::WaitSeconds{kTiempoEscudoTurbo};
    if (escudoNumero_ != escudoDado) co_return;
    if (EscudoActivo) ApagarEscudo();
    EscudoActivo = false;
    EscudoCreado = false;
}

// On the fixed step: whether a pulled coin reaches the character before or after a step
// must not hang on the frame rate.
void Player::Iman() {
    if (CoinVentajasPlayer < kNivelIman || !EscudoActivo || NivelEscudo < kNivelIman) return;
    const eng::Vec3 aqui = transform().position();
    eng::Object* elegida = nullptr;
    float mejor = DistanciaVista;
    for (eng::Object* coin : world().findObjectsWithTag("Coin")) {
        const float d = (coin->transform().position().xy() - aqui.xy()).length();
        if (d < mejor || (!elegida && d <= mejor)) {
            elegida = coin;
            mejor = d;
        }
    }
    CoinAtraer = elegida;
    eng::Object* coin = CoinAtraer.tryGet();
    if (!coin) return;
    if (!coin->activeInHierarchy()) {
        CoinAtraer = {};
        return;
    }
    const eng::Vec3 hacia = aqui - coin->transform().position();
    const float largo = hacia.length();
    if (largo < 1e-5f) return;
    coin->transform().translate(hacia / largo * (velocidadAtraccion * time().fixedDeltaTime));
}

// ---------------------------------------------------------------- damage and death

eng::CircleCollider* Player::Circulo() const {
    return eng::Ref<eng::CircleCollider>(getComponent<eng::CircleCollider>()).get();
}

void Player::ApagarEscudo() {
    if (escudo) escudo->object().setActive(false);
    mostrar(IconoEscudo, false);
    if (SonidoEscudo) SonidoEscudo->stop();
    EscudoActivo = false;
}

void Player::DaÑo(int /*dano*/, eng::Vec2 PosicionAtaque) {
    if (EscudoActivo) {
        ApagarEscudo();
        Circulo()->setTrigger(false);
        return;
    }
    tocar(Dano);
    ParpadeoPorDano();
    Corazones -= 1;
    EmpujeDano(PosicionAtaque);
    GuardarDatos();
    if (panelfinal) panelfinal->CargarDatos();
    if (Corazones <= 0) FinDePartida();
}

void Player::EmpujeDano(eng::Vec2 AtaquePosicion) {
    eng::Vec2 d = transform().position().xy() - AtaquePosicion;
    float largo = d.length();
    eng::Vec2 direccion = largo > 1e-5f ? d / largo : eng::Vec2{};
    rb->addImpulse(direccion * FuerzaEmpuje);
}

void Player::ParpadeoPorDano() { startRoutine(Parpadeo(), "Parpadeo"); }

eng::Routine Player::Parpadeo() {
    if (EscudoActivo) {
        ApagarEscudo();
        co_return;
    }
    // On the clock its waits count on, so that the blinks a hit gives are the same at every
    // frame rate.
    const int64_t fin = time().fixedMicros + static_cast<int64_t>(DuracionParpadeo * 1e6 + 0.5);
    const double medio = IntervaloParpadeo / 2.0;
    while (time().fixedMicros < fin) {
        SpriteRender->setEnabled(false);
        co_await eng::WaitSeconds{medio};
        SpriteRender->setEnabled(true);
        co_await eng::WaitSeconds{medio};
        SpriteRender->setEnabled(false);
        co_await eng::WaitSeconds{medio};
        SpriteRender->setEnabled(true);
    }
}

void Player::CaidaLimite() {
    // The shield does not help against falling out of the world.
    Corazones = 0;
    FinDePartida();
}

void Player::FinDePartida() {
    object().setActive(false);
    tocar(SonidoPerdida);
    mostrar(PanelPerdida, true);
    GuardarDatos();
    if (panelfinal) panelfinal->CargarDatos();
    eng::platform().prefs->commit();  // the run's height goes to disk when the run ends
}

void Player::PerderVidaFalse() { PerderVida = false; }

void Player::CorazonEnTiempoRealComponente(int Valor) {
    Corazones = Valor;
    CorazonEnTiempoReal(Valor);
}

void Player::Revivir() {
    Corazones = saldo::Sumar(Corazones, kCorazonesAlRevivir);
    object().setActive(true);
    contadorSalto = CantidadSaltos;
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    if (eng::Object* pilar = PilarDeReaparicion()) transform().setPosition(pilar->transform().position() + eng::Vec3{0, 1, 0});
    int capa = world().assets().layerIndex("Player");
    if (capa >= 0) ponerCapa(object(), capa);
    else eng::log::warning("Player: no existe la capa \"Player\"");
    mostrar(PanelPerdida, false);
    GuardarDatos();
}

eng::Object* Player::PilarDeReaparicion() {
    // The last fresh pillar may have been cleared below, or sink under a limit that rose past
    // it (a trampoline or turbo climb touches none): reviving there dies again at once.
    const std::optional<float> tope = TopeLimiteCaida(world());
    eng::Object* ultimo = PilarReaparecer.tryGet();
    if (ultimo && !ultimo->destroyed() && ultimo->activeInHierarchy() && SeguroSobre(*ultimo, tope)) return ultimo;
    // Otherwise the nearest pillar clear above the limit, close to where the run stood.
    eng::Object* mejor = nullptr;
    for (const char* tag : {"Pilar", "Pilar2"})
        for (eng::Object* p : world().findObjectsWithTag(tag)) {
            if (p->destroyed() || !SeguroSobre(*p, tope)) continue;
            if (!mejor || p->transform().position().y < mejor->transform().position().y) mejor = p;
        }
    if (!mejor) eng::log::warning("Player: ningún pilar seguro para reaparecer");
    return mejor;
}

// ---------------------------------------------------------------- experience

void Player::AgregarExperiencia(int Cantidad) {
    Experiencia = saldo::Sumar(Experiencia, Cantidad);
    // Only a record written by hand holds a threshold below one: the loop below would then
    // take the experience past the largest value, or go round for hundreds of millions of levels.
    if (ExperienciPorNivel < 1) ExperienciPorNivel = 1;
    while (Experiencia >= ExperienciPorNivel) {
        Experiencia -= ExperienciPorNivel;
        ExperienciPorNivel = saldo::Sumar(ExperienciPorNivel, kSubidaUmbralPorNivel);
        NivelPlayer = saldo::Sumar(NivelPlayer, 1);
    }
    GuardarDatos();
    CargarDatos();
    if (OnExperienciaCambiada.size() > 0) OnExperienciaCambiada(Experiencia, ExperienciPorNivel);
}
