#pragma once
#include <string>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

namespace eng {
class Animator;
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace eng

// The eye enemy: waits for a character to come into sight, then chases it for
// good; when the character enters it, it slams the character down and stops
// (tag "Deambular") until a reviver's ray wakes it. Weapons kill it.
class Ojoenemigo : public RetiroDiferido {
public:
    float DistanciaVista = 5;
    float Velocidad = 20;  // chase factor: the velocity is the offset times this times the frame time
    float fuerza = 12;     // slam speed; a constant of the class, not a scene field
    eng::Ref<eng::AudioSource> SonidoBajada;
    eng::Ref<eng::AudioSource> SonidoVista;
    std::string TagPlayers = "Player";
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::Transform> objectivoActual;
    bool Detener = false;  // stopped; the reviver's ray clears it
    eng::Ref<eng::Animator> OjoAnimacion;
    eng::TemplateRef GolpeBajada;
    eng::TemplateRef OjoMuerte;
    eng::Ref<eng::ParticleSystem> AuraOjo;  // the source; the eye shows its own copy
    eng::Ref<eng::Transform> Ojo;           // the eye's centre, which carries the aura

    void DetectarJugador();
    void MoverHaciaJugador();

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<Ojoenemigo>& f);

private:
    void Morir();
    eng::Ref<eng::ParticleSystem> auraCopia_;
};
