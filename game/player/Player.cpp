#include "game/player/Player.h"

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
#include "game/world/PanelFinal.h"
#include "game/world/Pilarfuerza.h"

PJ_REGISTER_COMPONENT(Player)

namespace {

constexpr eng::Color kRojo{1, 0, 0, 1};
constexpr eng::Color kAmarillo{1, 0.92156863f, 0.015686275f, 1};
constexpr int kRebotesPorExperiencia = 50;
constexpr int kSubidaUmbralPorNivel = 3;
constexpr int kCorazonesAlRevivir = 3;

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
        Corazones += 3;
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
    // The turbo pad (`turbo`) is looked up here once its component exists.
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
    if (Aire) {
        eng::Vec3 aqui = transform().position();
        float velocidad = eng::Vec3::distance(aqui, PosicionAnterior) / time().deltaTime;
        if (velocidad > VelocidadHold) {
            if (!Aire->isPlaying()) Aire->play();
        } else if (Aire->isPlaying()) {
            Aire->stop();
        }
        PosicionAnterior = aqui;
    }
    // The coin magnet joins here with the pickups.
    EstrellasMap.clear();
    for (eng::Object* e : world().findObjectsWithTag("Estrella")) EstrellasMap.emplace_back(e);
}

void Player::fixedUpdate() {
    // Steering moves the transform, not the body: the pillars own the vertical velocity.
    float paso = velocidadMovimiento * time().fixedDeltaTime;
    if (MoverIzq) transform().translate({-paso, 0, 0});
    else if (MoverDer) transform().translate({paso, 0, 0});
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
        Alpas += 1;
        TomarRecogible(*otro, TomarObject);
    }
    if (tag == "Algodon") {
        Algodon += 1;
        TomarRecogible(*otro, TomarObject);
    }
    if (tag == "Vida") {
        Corazones += 1;
        TomarRecogible(*otro, TomarObject);
    }
    if (tag == "Coin") {
        CoinPanel += CoinX2Bool ? 2 : 1;
        TomarRecogible(*otro, TomarCoin);
    }
    if (tag == "Hoguera") DaÑo(1, dondeEsta);
    if (tag == "EnemigoDisparos" && PerderVida) DaÑo(1, dondeEsta);
    // Power-up pickups "ReboteX2" and "x2" are tested here.
    if (tag == "LimiteCaida" && PerderVida) CaidaLimite();
    // The shield pickup "Escudo" is tested last, here.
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
    RebotesEventos += ReboteX4 ? 4 : (Rebotesx2Bool ? 2 : 1);
    if (RebotesEventos >= ultimoReboteConExperiencia + kRebotesPorExperiencia) {
        AgregarExperiencia(1);
        ultimoReboteConExperiencia = RebotesEventos;
        ExperienciaPanel += 1;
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
    // At shield level 5 a yellow pillar restarts the endless pass-through; that routine
    // arrives with the shield pickup.
    // Only the star companions: an object tagged "Estrella" may be something else.
    for (const auto& e : EstrellasMap)
        if (eng::Object* o = e.tryGet())
            if (auto* estrella = o->getComponent<EstrellaVentaja>()) estrella->Vista50();
    if (!solido && NivelTurbo == 4) {
        NivelTurbo = 5;
        // The turbo pad's ActualizarNivelTurbo is called here once the pad exists.
    }
}

eng::Routine Player::ImanRadioTemporal() {
    co_await eng::WaitSeconds{10.0};
    DistanciaVista = 500;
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
    const int64_t fin = time().gameMicros + static_cast<int64_t>(DuracionParpadeo * 1e6 + 0.5);
    const double medio = IntervaloParpadeo / 2.0;
    while (time().gameMicros < fin) {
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
}

void Player::PerderVidaFalse() { PerderVida = false; }

void Player::CorazonEnTiempoRealComponente(int Valor) {
    Corazones = Valor;
    CorazonEnTiempoReal(Valor);
}

void Player::Revivir() {
    Corazones += kCorazonesAlRevivir;
    object().setActive(true);
    contadorSalto = CantidadSaltos;
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    if (PilarReaparecer) transform().setPosition(PilarReaparecer->transform().position() + eng::Vec3{0, 1, 0});
    int capa = world().assets().layerIndex("Player");
    if (capa >= 0) ponerCapa(object(), capa);
    else eng::log::warning("Player: no existe la capa \"Player\"");
    mostrar(PanelPerdida, false);
    GuardarDatos();
}

// ---------------------------------------------------------------- experience

void Player::AgregarExperiencia(int Cantidad) {
    Experiencia += Cantidad;
    while (Experiencia >= ExperienciPorNivel) {
        Experiencia -= ExperienciPorNivel;
        ExperienciPorNivel += kSubidaUmbralPorNivel;
        NivelPlayer += 1;
    }
    GuardarDatos();
    CargarDatos();
    if (OnExperienciaCambiada.size() > 0) OnExperienciaCambiada(Experiencia, ExperienciPorNivel);
}
