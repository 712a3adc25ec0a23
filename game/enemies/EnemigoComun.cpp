/*
 * Static helpers that the enemy components call from their contact and update callbacks. Damage
 * and knock-back reach the character through its Player component and do nothing to objects
 * without one. Kills go through the shared PlayerData record, and effects are spawned with their
 * own removal already scheduled, so callers keep nothing.
 */
#include "game/enemies/EnemigoComun.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/state/Saldo.h"
#include "game/world/MapaManager.h"

Player* EnemigoComun::PlayerDe(eng::Object& tocado) { return tocado.getComponent<Player>(); }

void EnemigoComun::Dano(eng::Object& tocado) {
    if (Player* p = PlayerDe(tocado)) p->DaÑo(1, tocado.transform().position().xy());
}

void EnemigoComun::Empuje(eng::Object& tocado, eng::Vec3 desde) {
    if (Player* p = PlayerDe(tocado)) p->EmpujeDano(desde.xy());
}

bool EnemigoComun::Aplastar(eng::Object& tocado, float fuerza) {
    auto* rb = tocado.getComponent<eng::Rigidbody>();
    if (!rb) return false;
    rb->setVelocity(eng::Vec2{0, -1} * fuerza);
    return true;
}

bool EnemigoComun::MismoGrupo(const eng::Object& a, const eng::Object& b) {
    // Two objects at the scene root both have a null parent; the first test keeps them from
    // counting as a group.
    const eng::Transform* pa = a.transform().parent();
    return pa && pa == b.transform().parent();
}

void EnemigoComun::RegistrarBaja(eng::World& world) {
    if (world.tearingDown()) return;
    PlayerData& d = PlayerData::Instance();
    d.EnemigoDestruidoData = saldo::Sumar(d.EnemigoDestruidoData, 1);
    d.SaveData();
    // The saved total is copied into the characters last, so they receive the count after this
    // kill.
    for (Player* p : world.findObjectsOfType<Player>(true)) p->EnemigoDestruido = d.EnemigoDestruidoData;
}

float EnemigoComun::DuracionParticulas(eng::Object& o) {
    std::vector<eng::ParticleSystem*> sistemas;
    o.getComponentsInChildren(sistemas, true);
    float mayor = 0;
    // A particle born at the very end of emission still lives its full lifetime: duration 2 and
    // lifetime 0.5 give 2.5 seconds. The longest system decides.
    for (auto* s : sistemas) mayor = std::max(mayor, s->duration + s->lifetime);
    return mayor;
}

void EnemigoComun::Efecto(eng::World& world, const eng::TemplateRef& plantilla, eng::Vec3 donde) {
    if (!plantilla || world.tearingDown()) return;
    eng::Object& copia = world.instantiate(plantilla, donde, 0.0f);
    std::vector<eng::ParticleSystem*> sistemas;
    copia.getComponentsInChildren(sistemas, true);
    for (auto* s : sistemas) s->play();
    world.destroy(copia, DuracionParticulas(copia));
}

std::vector<eng::Ref<eng::Object>> EnemigoComun::Jugadores(eng::World& world) {
    std::vector<eng::Ref<eng::Object>> out;
    for (eng::Object* o : world.findObjectsWithTag("Player")) out.emplace_back(o);
    return out;
}

void EnemigoComun::VolumenPorDistancia(eng::AudioSource& fuente, const std::vector<eng::Ref<eng::Object>>& jugadores,
                                       eng::Vec3 desde, float maxima, float minima) {
    for (const auto& j : jugadores) {
        eng::Object* o = j.tryGet();
        if (!o) continue;
        const eng::Vec3 p = o->transform().position();
        const eng::Vec3 entre = p - desde;
        // Clearly out of range, as most enemies are of the one character: no square root.
        // (The margin leaves the edge itself to the exact test below.)
        const float d2 = entre.x * entre.x + entre.y * entre.y + entre.z * entre.z;
        // A negative range skips this shortcut, because squaring would lose its sign; the exact
        // test below then rejects every distance.
        if (maxima >= 0 && d2 > maxima * maxima * 1.001f) continue;
        const float d = eng::Vec3::distance(p, desde);
        if (d > maxima) continue;
        // With maxima 10 and minima 2, a distance of 6 gives (6 - 10) / (2 - 10) = 0.5, and a
        // distance of 1 gives 1.125, clamped to 1. Equal limits would divide by zero, so they give
        // silence.
        fuente.volume = maxima == minima ? 0.0f : eng::clamp01((d - maxima) / (minima - maxima));
    }
}

void EnemigoComun::LimpiarConLaPila(eng::World& world, eng::Object& o) {
    if (auto* mapa = world.findObjectOfType<MapaManager>()) mapa->ElementosActivos.emplace_back(&o);
}
