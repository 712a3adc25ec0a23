#include "game/levels/MovimientoDeInicio.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

PJ_REGISTER_COMPONENT(MovimientoDeInicio)

namespace {
constexpr float kInclinacion = 10;  // degrees about the screen's horizontal axis
float Coseno(float grados) { return std::cos(grados * 3.14159265f / 180.0f); }
}  // namespace

void MovimientoDeInicio::update() {
    if (Player) return;
    if (eng::Object* o = world().findWithTag("Player")) Player = &o->transform();
}

void MovimientoDeInicio::RotarYSubir() {
    if (!Player) return;
    // The turn tips the flat character out of the screen's plane; seen straight on, that
    // only narrows it (about the vertical axis) and shortens it (about the horizontal one).
    const float giro = VelocidadRotacion * static_cast<float>(time().deltaTime);
    const eng::Vec3 s = Player->localScale();
    Player->setLocalScale({s.x * Coseno(giro), s.y * Coseno(kInclinacion), s.z});
    startRoutine(Impulso(), "Impulso");
}

eng::Routine MovimientoDeInicio::Impulso() {
    co_await eng::WaitSeconds{kEsperaImpulso};
    if (!Player) co_return;
    eng::Rigidbody* cuerpo = Player->object().getComponent<eng::Rigidbody>();
    if (!cuerpo) co_return;
    if (SonidoImpulso) SonidoImpulso->play();
    cuerpo->setVelocity({cuerpo->velocity().x, VelocidadSubida});
}
