/*
 * Puts the game's pillars, trampoline and following walls through real physics steps in tiny
 * scenes and checks the velocities, sounds, animator flags and positions that result. The contact
 * tests share EscenaContacto, whose body already overlaps the pillar, so the handler fires without
 * any movement being set up. They poll with runUntil under a time limit, while the timing tests
 * sample just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/PilarFuerzaMovimiento.h"
#include "game/world/PilarTramsparente.h"
#include "support/FixtureAssets.h"

namespace {

using Json = nlohmann::ordered_json;

// A pillar at the origin and a weightless body resting into its top, so they touch at the
// first physics step.
std::string EscenaContacto(const Json& componente, bool pilarTrigger, const std::string& tag, bool cuerpoTrigger) {
    // The box top is at y 0.5 and the circle, centred at 0.7 with radius 0.25, reaches down to
    // 0.45, so they overlap by 0.05. The pillar carries a sound source and an animator whatever
    // the component, because some of those tested play the sound or set the flags.
    Json pilar = {{"name", "Pilar"},
                  {"components",
                   {{{"type", "BoxCollider"}, {"size", {2, 1}}, {"isTrigger", pilarTrigger}},
                    {{"type", "AudioSource"}, {"clip", "bip"}},
                    {{"type", "Animator"}, {"bools", {"PlayerCollision", "Normal"}}},
                    componente}}};
    Json cuerpo = {{"name", "Cuerpo"},
                   {"tag", tag},
                   {"position", {0, 0.7}},
                   {"components",
                    {{{"type", "Rigidbody"}, {"gravityScale", 0}},
                     {{"type", "CircleCollider"}, {"radius", 0.25}, {"isTrigger", cuerpoTrigger}}}}};
    return Json{{"objects", {pilar, cuerpo}}}.dump();
}

std::map<std::string, std::string> Archivos(const std::string& escena) {
    return {{"scenes/S.json", escena}, {"sounds/bip.json", R"({"wave": "sine", "frequency": 440, "duration": 0.5})"}};
}

}  // namespace

TEST(Pilares, EachKindSetsTheVelocityOfItsTableOnlyForItsContactsAndTags) {
    // A trigger flag on either collider makes the touch a trigger contact; two solid ones make a
    // solid contact. velocidad is read just when empuja is true.
    struct Caso {
        const char* nombre;
        Json componente;
        bool pilarTrigger;
        const char* tag;
        bool cuerpoTrigger;
        bool empuja;
        eng::Vec2 velocidad;
    };
    const Json fuerza = {{"type", "Pilarfuerza"}};
    const Json verde = {{"type", "PilarVerde"}};
    const Json bola = {{"type", "PilarBola"}, {"RebotePilarBola", "Pilar"}};
    const Json pared = {{"type", "ParedesFuerza"}};
    const Json trampolin = {{"type", "Trampolin"}, {"ReboteSound", "Pilar"}};
    // The rows pair pushes with contacts that must not cause them: Pilarfuerza pushes a Clone
    // inside a trigger but not on solid contact, while it pushes the character both ways.
    const std::vector<Caso> casos = {
        {"pilar, contacto del personaje", fuerza, false, "Player", false, true, {0, 8}},
        {"pilar, personaje atravesando", fuerza, false, "Player", true, true, {0, 8}},
        {"pilar, clon en el trigger", fuerza, true, "Clone", false, true, {0, 8}},
        {"pilar, clon de abajo en el trigger", fuerza, true, "CloneAbajo", false, true, {0, 8}},
        {"pilar, clon en contacto solido", fuerza, false, "Clone", false, false, {}},
        {"pilar, enemigo en el trigger", fuerza, true, "BolaEnemigo", false, false, {}},
        {"verde, personaje", verde, false, "Player", false, true, {0, 500}},
        {"verde, clon", verde, false, "Clone", false, false, {}},
        {"bola, personaje", bola, false, "Player", false, true, {0, 700}},
        {"bola, bola enemiga", bola, false, "BolaEnemigo", false, false, {}},
        {"pared, personaje", pared, false, "Player", false, true, {-500, 0}},
        {"trampolin, personaje", trampolin, true, "Player", false, true, {0, 10}},
        {"trampolin, clon", trampolin, true, "Clone", false, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FixtureAssets fx(Archivos(EscenaContacto(c.componente, c.pilarTrigger, c.tag, c.cuerpoTrigger)));
        eng::Harness h({.assets = fx.root});
        h.loadScene("S");
        auto& rb = h.component<eng::Rigidbody>("Cuerpo");
        // One fixed step at most per frame, so the velocity read is the one the handler set.
        bool empujado = h.runUntil([&] { return std::abs(rb.velocity().x) > 5 || rb.velocity().y > 5; }, 0.3);
        // A row without a push waits out the whole 0.3 s and gets false. The threshold of 5 lies
        // below the weakest push, 8, and x is compared by absolute value because the wall pushes
        // to -500.
        EXPECT_EQ(empujado, c.empuja);
        if (c.empuja) {
            EXPECT_NEAR(rb.velocity().x, c.velocidad.x, 1e-3);
            EXPECT_NEAR(rb.velocity().y, c.velocidad.y, 1e-3);
        }
    }
}

TEST(Pilares, BallPillarSoundsOnEveryContactAndTrampolineAnimatesForASecond) {
    {
        // The enemy ball gets no push from this pillar in the table above, but it must still set
        // off the sound.
        FixtureAssets fx(
            Archivos(EscenaContacto({{"type", "PilarBola"}, {"RebotePilarBola", "Pilar"}}, false, "BolaEnemigo", false)));
        eng::Harness h({.assets = fx.root});
        h.loadScene("S");
        EXPECT_TRUE(h.runUntil([&] { return h.component<eng::AudioSource>("Pilar").isPlaying(); }, 0.3));
    }
    FixtureAssets fx(Archivos(EscenaContacto({{"type", "Trampolin"}, {"ReboteSound", "Pilar"}}, true, "Player", false)));
    eng::Harness h({.assets = fx.root});
    h.loadScene("S");
    auto& anim = h.component<eng::Animator>("Pilar");
    ASSERT_TRUE(h.runUntil([&] { return anim.getBool("PlayerCollision"); }, 0.3));
    EXPECT_FALSE(anim.getBool("Normal"));
    EXPECT_TRUE(h.component<eng::AudioSource>("Pilar").isPlaying());
    // Samples at 0.98 s and 1.02 s after the contact was seen bracket the one-second animation.
    h.seconds(0.98);
    EXPECT_TRUE(anim.getBool("PlayerCollision"));
    h.seconds(0.04);
    EXPECT_FALSE(anim.getBool("PlayerCollision"));
    EXPECT_TRUE(anim.getBool("Normal"));
}

TEST(Pilares, SeeThroughPillarTurnsSolidASecondAfterTheCharacterLeftThenPushesAndCounts) {
    PlayerData::ResetInstanceForTests();
    Json pilar = {{"name", "Pilar"},
                  {"components",
                   {{{"type", "SpriteRenderer"}},
                    {{"type", "BoxCollider"}, {"size", {2, 1}}},
                    {{"type", "PilarTramsparente"}}}}};
    Json personaje = {{"name", "Jugador"},
                      {"tag", "Player"},
                      {"position", {0, -2}},
                      {"components",
                       {{{"type", "Rigidbody"}, {"gravityScale", 0}},
                        {{"type", "CircleCollider"}, {"radius", 0.25}},
                        {{"type", "Player"}}}}};
    FixtureAssets fx({{"scenes/S.json", Json{{"objects", {pilar, personaje}}}.dump()}});
    eng::Harness h({.assets = fx.root});
    h.loadScene("S");
    h.frames(1);
    auto& col = h.component<eng::Collider>("Pilar");
    auto& sprite = h.component<eng::SpriteRenderer>("Pilar");
    auto& rb = h.component<eng::Rigidbody>("Jugador");
    auto& jugador = h.component<Player>("Jugador");
    EXPECT_TRUE(col.isTrigger);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.2f);

    // Up through it at 5 units/s: in at y -0.75 (0.25 s), out at 0.75 (0.55 s), no push.
    rb.setVelocity({0, 5});
    // The body leaves at 0.55 s, so the pillar should turn solid at 1.55 s; the samples at 1.4 s
    // and 1.7 s lie on either side.
    h.seconds(1.4);
    EXPECT_NEAR(rb.velocity().y, 5, 1e-3);
    EXPECT_TRUE(col.isTrigger) << "solid too early";
    h.seconds(0.3);
    EXPECT_FALSE(col.isTrigger) << "still see-through";
    EXPECT_FLOAT_EQ(sprite.color.a, 0.2f) << "the alpha stays until the first contact";

    // Counts are taken after the pass through the pillar, so the checks below measure just the
    // solid bounce. The body is near y 6.5 and needs about 1.15 s to fall back to 0.75, well
    // inside the 3 s limit.
    const int saltos = jugador.CantidadSaltos, rebotes = jugador.RebotesEventos;
    rb.setVelocity({0, -5});
    ASSERT_TRUE(h.runUntil([&] { return rb.velocity().y > 5; }, 3));
    EXPECT_NEAR(rb.velocity().y, 8, 1e-3);
    EXPECT_EQ(sprite.color, eng::Color::red());
    EXPECT_EQ(jugador.CantidadSaltos, saltos + 1);
    EXPECT_EQ(jugador.RebotesEventos, rebotes + 1);
    PlayerData::ResetInstanceForTests();
}

TEST(Pilares, MovingPillarTurnsAtItsLimitsEvenWhenPlacedBeyondThem) {
    // 50 units/s in 0.02 s fixed steps, one step a frame: one unit per step.
    FixtureAssets fx(std::map<std::string, std::string>{{"scenes/S.json", R"({"objects": [{"name": "Movil", "position": [12, 0],
        "components": [{"type": "PilarFuerzaMovimiento", "MinX": 0.5, "MaxX": 9.5, "Velocidad": 50}]}]})"}});
    // Limits at half units stay clear of the whole-number positions, so float error can't shift a
    // turn by a step.
    eng::Harness h({.assets = fx.root, .frameSeconds = 0.02});
    h.loadScene("S");
    auto x = [&] { return h.object("Movil").transform().position().x; };
    std::vector<float> recorrido;
    for (int i = 0; i < 30; ++i) {
        h.frames(1);
        recorrido.push_back(x());
    }
    // Down from 12 to 0, then back up to 10, then down again: each limit is passed by one step.
    EXPECT_NEAR(recorrido[0], 11, 1e-3);
    // Entry i is the place after i + 1 steps: 12 - 12 = 0 at entry 11 is the first below 0.5, and
    // 10 at entry 21 is the first above 9.5 on the way up. The last entry, 29, is at 2, so the
    // pillar is still moving left at the end.
    EXPECT_NEAR(recorrido[11], 0, 1e-3);
    EXPECT_NEAR(recorrido[12], 1, 1e-3);
    EXPECT_NEAR(recorrido[21], 10, 1e-3);
    EXPECT_NEAR(recorrido[22], 9, 1e-3);
    EXPECT_FALSE(h.component<PilarFuerzaMovimiento>("Movil").MovimientoDerecha);
}

TEST(Pilares, WallsAndBackdropClimbToTheCharacterAtTheirCappedSpeed) {
    for (const char* tipo : {"Wall", "WallRight", "PortalAmbiente"}) {
        SCOPED_TRACE(tipo);
        Json seguidor = {{"type", tipo}};
        // WallRight gets no Player entry and has to find its target itself.
        if (std::string(tipo) != "WallRight") seguidor["Player"] = "Jugador";
        // The inactive Otro shares the tag and comes first, as a decoy at y 500. A follower
        // chasing it at the same speed would also pass 26 and 31 on time, so the two extra frames
        // are what expose it: it would climb past 31.
        Json escena = {{"objects",
                        {{{"name", "Otro"}, {"tag", "Player"}, {"active", false}, {"position", {0, 500}}},
                         {{"name", "Jugador"}, {"tag", "Player"}, {"position", {3, 30}}},
                         {{"name", "Muro"}, {"position", {-4, 1, 2}}, {"components", {seguidor}}}}}};
        FixtureAssets fx({{"scenes/S.json", escena.dump()}});
        eng::Harness h({.assets = fx.root});
        h.loadScene("S");
        // 30 units at 10 units/s: 3 s, and then it stays on the target.
        auto y = [&] { return h.object("Muro").transform().position().y; };
        h.seconds(2.5);
        EXPECT_NEAR(y(), 26, 1e-3);
        h.seconds(0.5);
        EXPECT_NEAR(y(), 31, 1e-3);
        h.frames(2);
        // The climb changes y alone: x stays -4 although the character is at 3, and z stays 2.
        EXPECT_EQ(h.object("Muro").transform().position(), (eng::Vec3{-4, 31, 2}));
    }
}
