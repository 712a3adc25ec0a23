#include "game/skins/DisparosItachi.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(DisparosItachi)

void DisparosItachi::declare(eng::Fields<DisparosItachi>& f) {
    f.field("objetivo", &DisparosItachi::objetivo).field("Velocidad", &DisparosItachi::Velocidad);
}

void DisparosItachi::SetObjectivos(eng::Transform* enemigo, float velocidadDisparos) {
    if (!enemigo || enemigo->object().destroyed()) return;
    objetivo = enemigo;
    Velocidad = velocidadDisparos;
}

void DisparosItachi::start() {
    TiempoDestruir(static_cast<float>(kVida));
    if (!player) player = world().findObjectOfType<Player>();
}

// The lifetime is fixed whatever the caller passes.
void DisparosItachi::TiempoDestruir(float) { startRoutine(Vida(), "TiempoDestruir"); }

eng::Routine DisparosItachi::Vida() {
    co_await eng::WaitSeconds{kVida};
    world().destroy(object());
}

// The step is not clamped: near its target a shot may pass it and turn back. The
// body is a bullet, so whatever it passes between two steps it still touches.
// Homed on the fixed step, as every weapon: the step it meets its enemy in hangs on no frame rate.
void DisparosItachi::fixedUpdate() {
    if (Retirado()) return;
    eng::Transform* t = objetivo.tryGet();
    if (!t || t->object().destroyed()) return;
    const eng::Vec3 d = t->position() - transform().position();
    const float largo = d.length();
    const eng::Vec3 direccion = largo < 0.00001f ? eng::Vec3{} : d / largo;
    transform().setPosition(transform().position() + direccion * (Velocidad * time().fixedDeltaTime));
}

void DisparosItachi::onTriggerEnter(eng::Collider& other) {
    if (!Retirado() && other.object().compareTag("Enemigo")) Retirar();
}

void DisparosItachi::onDestroy() {
    // Leaving with its scene is no shot spent: nothing is granted or saved then.
    if (world().tearingDown()) return;
    if (Player* p = player.tryGet(); p && !p->object().destroyed()) p->AgregarExperiencia(1);
}
