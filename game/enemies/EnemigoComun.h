#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"

namespace eng {
class AudioSource;
class World;
}  // namespace eng
class Player;

// What every enemy and hazard does the same way: hurt, push and slam the
// character, count a kill, show a hit or death effect, set a sound's volume by
// the distance to the characters. Written once; the members call these.
class EnemigoComun {
public:
    static constexpr float kFuerzaAplastar = 12;  // slam speed, straight down

    // The touched object's character, or null when it has none.
    static Player* PlayerDe(eng::Object& tocado);
    // One heart, attacked from the character's own position (so the push inside has no direction).
    static void Dano(eng::Object& tocado);
    // Knock-back of the touched character straight away from `desde`.
    static void Empuje(eng::Object& tocado, eng::Vec3 desde);
    // The touched body's velocity becomes straight down at `fuerza`; false when it has no body.
    static bool Aplastar(eng::Object& tocado, float fuerza = kFuerzaAplastar);

    // A kill by the player's weapons: one more in the record and in every character's
    // copy, so no later save of the character writes the old count back. Nothing is
    // counted while the scene is being torn down.
    static void RegistrarBaja(eng::World& world);

    // A copy of a particle template at `donde`, played, and removed once its last
    // particle is out. An unset template shows nothing.
    static void Efecto(eng::World& world, const eng::TemplateRef& plantilla, eng::Vec3 donde);
    // Seconds until the last particle of the systems at and below `o` has died.
    static float DuracionParticulas(eng::Object& o);

    // Every object tagged "Player" now.
    static std::vector<eng::Ref<eng::Object>> Jugadores(eng::World& world);
    // Full volume at `minima` or closer, silent at `maxima`; a character farther than
    // `maxima` leaves the volume as it is. The last character in range sets it.
    static void VolumenPorDistancia(eng::AudioSource& fuente, const std::vector<eng::Ref<eng::Object>>& jugadores,
                                    eng::Vec3 desde, float maxima, float minima);

    // Objects an enemy leaves in the climb (a hat, a dropped ball, the star) are
    // cleared with the pickups once far below the character.
    static void LimpiarConLaPila(eng::World& world, eng::Object& o);

    // Members of one placed group (children of the same copy) share a spot of the
    // climb by design; none of them may take another out of play.
    static bool MismoGrupo(const eng::Object& a, const eng::Object& b);

    // Plane distance, as the sight tests measure it.
    static float DistanciaPlano(eng::Vec3 a, eng::Vec3 b) { return eng::Vec2::distance(a.xy(), b.xy()); }
};
