#include "game/powerups/Turbo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/MapaManager.h"

PJ_REGISTER_COMPONENT(Turbo)

void Turbo::declare(eng::Fields<Turbo>& f) {
    f.field("player", &Turbo::player)
        .field("TurboSound", &Turbo::TurboSound)
        .field("Coins", &Turbo::Coins)
        .field("NivelTurbo", &Turbo::NivelTurbo)
        .method("CargarDatos", &Turbo::CargarDatos)
        .method("ActualizarNivelTurbo", &Turbo::ActualizarNivelTurbo);
}

void Turbo::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    NivelTurbo = d.TurboNivelData;
}

void Turbo::ActualizarNivelTurbo() { NivelTurbo = player->NivelTurbo; }

void Turbo::start() {
    CargarDatos();
    // The run world clears what falls far below by its own list; the coins leave the pad
    // here, so they join that list or they would outlive the climb.
    MapaManager* mapa = world().findObjectOfType<MapaManager>();
    for (auto& c : Coins) {
        eng::Object* coin = c.tryGet();
        if (!coin) continue;
        coin->transform().setParent(nullptr, true);
        if (mapa) mapa->ElementosActivos.emplace_back(coin);
    }
}

void Turbo::update() {
    if (!player) player = world().findObjectOfType<Player>();
}

void Turbo::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (NivelTurbo < 0) return;
    if (TurboSound) TurboSound->play();
    rb = other.attachedRigidbody();
    rb->setVelocity({0, fuerza + static_cast<float>(NivelTurbo)});

    // A shield is given whenever the character has none on: one picked up earlier and
    // since broken leaves its copy made, and that copy serves again.
    bool escudoDado = false;
    if (NivelTurbo >= 3 && !player->EscudoActivo) {
        if (!player->EscudoCreado) player->CrearEscudo();
        player->EscudoCreado = true;
        // Shown and switched on, so the shield it gives does protect.
        player->ActivarEscudo();
        player->DesactivarEscudoTurboComponente();
        escudoDado = true;
    }
    if (NivelTurbo >= 4 && escudoDado) startRoutine(llevarPuntoA4(static_cast<float>(kTiempoVueltaA4)), "PuntoA4");
}

eng::Routine Turbo::llevarPuntoA4(float Tiempo) {
    co_await eng::WaitSeconds{Tiempo};
    NivelTurbo = 4;
}
