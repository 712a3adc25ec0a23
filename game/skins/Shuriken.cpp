#include "game/skins/Shuriken.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemies/EnemigoComun.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(Shuriken)

void Shuriken::declare(eng::Fields<Shuriken>& f) {
    f.field("VelocidadRotacion", &Shuriken::VelocidadRotacion)
        .field("VelocidadMovimiento", &Shuriken::VelocidadMovimiento)
        .field("RadioSonido", &Shuriken::RadioSonido)
        .field("Players", &Shuriken::Players)
        .field("TagPlayers", &Shuriken::TagPlayers)
        .field("SonidoGiro", &Shuriken::SonidoGiro);
}

void Shuriken::start() {
    if (!player) player = world().findObjectOfType<Player>();
    for (eng::Object* o : world().findObjectsWithTag(TagPlayers)) Players.emplace_back(&o->transform());
    ShurikenTiempo(static_cast<float>(kVida));
}

// The lifetime is fixed whatever the caller passes.
void Shuriken::ShurikenTiempo(float) { startRoutine(Vida(), "ShurikenTiempo"); }

eng::Routine Shuriken::Vida() {
    co_await eng::WaitSeconds{kVida};
    world().destroy(object());
}

// Flown on the fixed step, as every weapon: the step it meets an enemy in hangs on no frame
// rate. Its sound follows per frame.
void Shuriken::fixedUpdate() {
    if (Retirado()) return;
    const float dt = time().fixedDeltaTime;
    transform().setRotation(transform().rotation() + VelocidadRotacion * dt);
    transform().setPosition(transform().position() + eng::Vec3{0, VelocidadMovimiento * dt, 0});
}

void Shuriken::update() {
    if (Retirado()) return;
    // The spin sound is heard only with a character near it.
    if (eng::AudioSource* giro = SonidoGiro.tryGet()) {
        std::vector<eng::Ref<eng::Object>> jugadores;
        for (auto& t : Players)
            if (eng::Transform* p = t.tryGet()) jugadores.emplace_back(&p->object());
        EnemigoComun::VolumenPorDistancia(*giro, jugadores, transform().position(), RadioSonido, 0);
    }
}

void Shuriken::onTriggerEnter(eng::Collider& other) {
    if (!Retirado() && other.object().compareTag("Enemigo")) Retirar();
}

void Shuriken::onCollisionEnter(const eng::Collision& c) {
    if (!Retirado() && c.gameObject().compareTag("Enemigo")) Retirar();
}

void Shuriken::onDestroy() {
    // Leaving with its scene is no throw spent: nothing is granted or saved then.
    if (world().tearingDown()) return;
    if (Player* p = player.tryGet(); p && !p->object().destroyed()) p->AgregarExperiencia(1);
}
