/*
 * Watches for the nearest enemy in sight and fires volleys while turning to face it. start loads
 * the saved level and then derives the sight range from it, in that order. Each fixed step stores
 * the target in enemigoObjetivo, which update reads to turn and SecuenciaDisparos reads before
 * each shot, so a running volley follows a change of target. CorutinaActiva keeps volleys from
 * overlapping, and PestañarTiempo runs a separate blink timer.
 */
#include "game/powerups/EstrellaVentaja.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"
#include "game/enemies/EnemigoComun.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(EstrellaVentaja)

namespace {
// Both the animator's bool parameter and the state name update compares with, so the two must
// share this spelling.
constexpr const char* kPestanar = "Pestañar";
}

void EstrellaVentaja::declare(eng::Fields<EstrellaVentaja>& f) {
    f.field("DisparoPrefbs", &EstrellaVentaja::DisparoPrefbs)
        .field("VistaDisparoBase", &EstrellaVentaja::VistaDisparoBase)
        .field("VelocidadDisparo", &EstrellaVentaja::VelocidadDisparo)
        .field("VelocidadRotacion", &EstrellaVentaja::VelocidadRotacion)
        .field("AparecerEstrella", &EstrellaVentaja::AparecerEstrella)
        .method("FinPestaneo", &EstrellaVentaja::FinPestaneo)
        .method("Vista50", &EstrellaVentaja::Vista50);
}

void EstrellaVentaja::start() {
    CargarDatos();
    CalcularVista();
    if (AparecerEstrella) AparecerEstrella->play();
    animator = getComponent<eng::Animator>();
    if (animator) animator->setBool(kPestanar, false);
    startRoutine(PestañarTiempo(kParpadeo), "PestañarTiempo");
}

void EstrellaVentaja::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    EstrellaNivel = d.EstrellaNivelData;
}

void EstrellaVentaja::CalcularVista() {
    const float B = VistaDisparoBase;
    switch (EstrellaNivel) {
        case 0: VistaDisparoNivel = B; break;
        case 1: VistaDisparoNivel = B * 1.15f; break;
        case 2: VistaDisparoNivel = B * 1.5f; break;
        case 3: VistaDisparoNivel = B * 2.05f; break;
        default:
            // With a base of 10, level 3 sees 20.5 and level 4 sees 10 * (1 + 1.6) = 26. A
            // negative level matches no branch and keeps the previous range.
            if (EstrellaNivel >= 4) VistaDisparoNivel = B * (1 + 0.4f * static_cast<float>(EstrellaNivel));
            break;
    }
}

void EstrellaVentaja::Vista50() {
    if (EstrellaNivel < 4) return;
    // At level 4 with a base of 10 this is 30 instead of 26, until VolveNormal recomputes the
    // range from the level.
    VistaDisparoNivel = VistaDisparoBase * (1 + 0.5f * static_cast<float>(EstrellaNivel));
    startRoutine(VolveNormal(), "VolveNormal");
}

eng::Routine EstrellaVentaja::VolveNormal() {
    co_await eng::WaitSeconds{kDuracionVista50};
    CalcularVista();
}

// Targeting and firing on the fixed step: when a volley starts, and so which step its shots
// meet their enemy in, hangs on no frame rate. Turning towards the target only shows, and
// stays per frame.
void EstrellaVentaja::fixedUpdate() {
    eng::Object* objetivo = DetectarEnemigo();
    // Stored before a volley starts, since the routine tests it before its first shot.
    enemigoObjetivo = objetivo;
    if (objetivo) {
        Disparar = true;
        DispararEstrellas();
    } else {
        Disparar = false;
    }
}

void EstrellaVentaja::update() {
    if (eng::Object* objetivo = enemigoObjetivo.tryGet(); objetivo && !objetivo->destroyed()) RotarHaciaEnemigo(*objetivo);
    if (animator && animator->currentStateName() == kPestanar && animator->normalizedTime() >= 1)
        animator->setBool(kPestanar, false);
}

eng::Object* EstrellaVentaja::DetectarEnemigo() const {
    eng::Object* mejor = nullptr;
    float distancia = std::numeric_limits<float>::infinity();
    for (eng::Object* o : world().findObjectsWithTag("Enemigo")) {
        const float d = EnemigoComun::DistanciaPlano(o->transform().position(), transform().position());
        if (d <= VistaDisparoNivel && d < distancia) {
            distancia = d;
            mejor = o;
        }
    }
    return mejor;
}

void EstrellaVentaja::DispararEstrellas() {
    if (!CorutinaActiva) startRoutine(SecuenciaDisparos(static_cast<float>(kEsperaDisparos)), "SecuenciaDisparos");
}

void EstrellaVentaja::RotarHaciaEnemigo(eng::Object& objetivo) {
    const eng::Vec3 d = objetivo.transform().position() - transform().position();
    const float meta = std::atan2(d.y, d.x) * eng::kRadToDeg;
    const float actual = transform().rotation();
    // Covers a share of the remaining angle per frame: 5 * 0.02 = 0.1 turns 9 degrees of a 90
    // degree gap. The clamp stops a long frame from overshooting.
    const float t = eng::clamp01(VelocidadRotacion * time().deltaTime);
    transform().setRotation(actual + eng::deltaAngle(actual, meta) * t);
}

eng::Routine EstrellaVentaja::SecuenciaDisparos(float Tiempo) {
    CorutinaActiva = true;
    // Counts 0 to 4, so at most five shots, with a wait after the last one too. A lost target ends
    // the volley early, once the current wait is over.
    while (CantidadDisparo <= 4 && enemigoObjetivo && !enemigoObjetivo->destroyed()) {
        world().instantiate(DisparoPrefbs, transform().position(), transform().rotation());
        ++CantidadDisparo;
        co_await eng::WaitSeconds{Tiempo};
    }
    CantidadDisparo = 0;
    Disparar = false;
    CorutinaActiva = false;
}

eng::Routine EstrellaVentaja::PestañarTiempo(float Tiempo) {
    co_await eng::WaitSeconds{Tiempo};
    if (animator) animator->setBool(kPestanar, true);
    // Starts its own successor, so the blink repeats every Tiempo seconds.
    startRoutine(PestañarTiempo(Tiempo), "PestañarTiempo");
}

void EstrellaVentaja::FinPestaneo() {
    if (animator) animator->setBool(kPestanar, false);
}

void EstrellaVentaja::onCollisionEnter(const eng::Collision& c) {
    if (c.gameObject().compareTag("Pilar")) world().destroy(object());
}
