// Spikes, fire, dynamite, the ball enemy, the green ball, the descending enemy and the magnet.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/BolaYPilarVerde.h"
#include "game/enemies/ImanEnemigo.h"
#include "tests/game/enemigos_fixture.h"

using namespace enemigos;

TEST(Spikes, HurtAndPushTheCharacterOrBreakItsShield) {
    for (bool escudo : {false, true}) {
        SCOPED_TRACE(escudo);
        Escena e(escena({-1, 0}));
        e.poner("EnemigoPuya", {0, 0});
        e.player().EscudoActivo = escudo;
        e.player().rb->setVelocity({3, 0});
        ASSERT_TRUE(e.h().runUntil([&] { return e.player().rb->velocity().x < 0; }, 1));
        EXPECT_EQ(e.player().Corazones, escudo ? 3 : 2);
        EXPECT_FALSE(e.player().EscudoActivo);
        EXPECT_GE(e.sonidos("puya"), 1u);
        EXPECT_EQ(cuantos(e.w(), "EnemigoPuya"), 1);
    }
}

TEST(Spikes, WeaponsRemoveThemUncountedWithTheirSoundPlayedWhole) {
    for (const char* arma : {"DisparoEstrella", "ArmaBolaPoke", "ArmaShuriken"}) {
        SCOPED_TRACE(arma);
        Escena e(escena({0, -6}));
        e.poner("EnemigoPuya", {0, 0});
        e.h().frames(2);
        e.poner(arma, {0, 0});
        e.h().frames(3);
        EXPECT_EQ(cuantos(e.w(), "EnemigoPuya"), 0);
        EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 0);
        // The last play of the spikes' sound outlives them.
        const auto* ultimo = e.audio->lastPlay();
        ASSERT_NE(ultimo, nullptr);
        EXPECT_EQ(ultimo->clip, "puya");
        EXPECT_TRUE(e.audio->isPlaying(ultimo->voice));
    }
}

TEST(Fire, PushesTheCharacterStraightAwayAndStays) {
    Escena e(escena({0, 1}));
    e.poner("Hoguera", {0, 0});
    e.player().rb->setVelocity({0, -2});
    ASSERT_TRUE(e.h().runUntil([&] { return e.player().rb->velocity().y > 0; }, 1));
    // The character's own test of "Hoguera" takes the heart; the fire only pushes, straight up.
    EXPECT_EQ(e.player().Corazones, 2);
    EXPECT_NEAR(e.player().rb->velocity().x, 0, 1e-3f);
    EXPECT_EQ(cuantos(e.w(), "Hoguera"), 1);
    // Its crackle is started once and left to play.
    e.h().seconds(0.5);
    EXPECT_EQ(e.sonidos("fuego"), 1u);
}

TEST(Dynamite, ExplodesOnceWhenTouchedPushesTheBodiesAroundAndItsSoundPlaysWhole) {
    Escena e(escena({-1.2f, 0}));
    e.poner("Dinamita", {0, 0});
    // A ball enemy dropped by a magnet sits 1.5 to the right, a free body 3 away is out of range.
    eng::Object& bola = e.poner("BolaEnemigoIman", {1.5f, 0});
    bola.getComponent<eng::Rigidbody>()->setGravityScale(0);
    eng::Object& lejos = e.poner("BolaEnemigoIman", {0, 3});
    lejos.getComponent<eng::Rigidbody>()->setGravityScale(0);
    e.player().rb->setVelocity({2, 0});
    ASSERT_TRUE(e.h().runUntil([&] { return cuantos(e.w(), "Dinamita") == 0; }, 1));
    e.h().frames(2);
    EXPECT_LT(e.player().rb->velocity().x, -1);
    EXPECT_GT(bola.getComponent<eng::Rigidbody>()->velocity().x, 0.5f);
    EXPECT_NEAR(lejos.getComponent<eng::Rigidbody>()->velocity().y, 0, 1e-3f);
    EXPECT_EQ(e.sonidos("explosion"), 1u);
    const auto* explosion = e.audio->lastPlay();
    ASSERT_NE(explosion, nullptr);
    e.h().seconds(0.9);
    EXPECT_TRUE(e.audio->isPlaying(explosion->voice));  // the dynamite is long gone
    EXPECT_EQ(e.player().Corazones, 3);  // a blast is a push, not a hit
}

TEST(Dynamite, APlayerShotSetsItOffAndAPillarDoesNot) {
    struct Caso {
        const char* que;
        bool explota;
    };
    for (const Caso& c : {Caso{"DisparoEstrella", true}, Caso{"PilarFijo", false}}) {
        SCOPED_TRACE(c.que);
        Escena e(escena({20, 20}));
        e.poner("Dinamita", {0, 0});
        e.poner(c.que, {0, 0.2f});
        e.h().frames(4);
        EXPECT_EQ(cuantos(e.w(), "Dinamita"), c.explota ? 0 : 1);
        EXPECT_EQ(e.sonidos("explosion"), c.explota ? 1u : 0u);
    }
}

TEST(BallEnemy, ABumpHurtsPushesAndSoundsAndWeaponsKillItWithItsDeathEffect) {
    {
        Escena e(escena({-1.2f, 0}));
        e.poner("BolaEnemigo", {0, 0});
        e.player().rb->setVelocity({3, 0});
        ASSERT_TRUE(e.h().runUntil([&] { return e.player().rb->velocity().x < 0; }, 1));
        EXPECT_EQ(e.player().Corazones, 2);
        EXPECT_EQ(e.sonidos("enemigo_golpe"), 1u);
        EXPECT_EQ(cuantos(e.w(), "GolpeChispas"), 1);
        EXPECT_EQ(cuantos(e.w(), "BolaEnemigo"), 1);
    }
    {
        Escena e;
        e.poner("BolaEnemigo", {0, 0});
        e.poner("ArmaShuriken", {0, 0});
        e.h().frames(3);
        EXPECT_EQ(cuantos(e.w(), "BolaEnemigo"), 0);
        EXPECT_EQ(cuantos(e.w(), "MuerteHumo"), 1);
        EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 1);
    }
}

TEST(GreenBall, OnceTouchedFliesToItsPillarAndTakesItAway) {
    Escena e(escena({0.55f, 2}));
    eng::Object& grupo = e.poner("Bolas", {0, 0});
    e.h().seconds(1);
    EXPECT_EQ(cuantos(e.w(), "PilarVerde"), 1);  // untouched, it waits
    // The character comes down onto the ball hanging over the pillar.
    eng::Object& bola = *grupo.transform().find("BolaVerde");
    eng::Object& pilar = *grupo.transform().find("PilarVerde");
    const float velocidad = bola.getComponent<BolaYPilarVerde>()->Velocidad;
    const eng::Vec3 destino = pilar.transform().position();
    eng::Vec3 antes = bola.transform().position();
    const float lejos = eng::Vec3::distance(antes, destino);
    eng::Ref<eng::Object> vive(bola);
    e.player().rb->setVelocity({0, -3});
    ASSERT_TRUE(e.h().runUntil([&] { return !vive || vive->getComponent<BolaYPilarVerde>()->seguir; }, 2));
    // From the touch on it flies straight at its pillar at its own speed, a fixed step at a
    // time, and the two go only once it has reached the pillar, not at the touch.
    if (vive && !vive->destroyed()) antes = bola.transform().position();
    const float paso = velocidad * eng::Time::kFixedStepMicros / 1e6f;
    int pasos = 0;
    while (vive && !vive->destroyed() && pasos < 120) {
        e.h().steps(1);
        ++pasos;
        if (!vive || vive->destroyed()) break;
        const eng::Vec3 ahora = bola.transform().position();
        EXPECT_LE(eng::Vec3::distance(ahora, antes), paso + 1e-3f);
        EXPECT_LT(eng::Vec3::distance(ahora, destino), eng::Vec3::distance(antes, destino) + 1e-4f);
        EXPECT_NEAR(ahora.x, destino.x, 1e-3f);
        antes = ahora;
    }
    EXPECT_GE(pasos, static_cast<int>((lejos - 0.5f) / paso));
    EXPECT_LT(eng::Vec3::distance(antes, destino), 0.5f);
    e.h().frames(2);
    EXPECT_EQ(cuantos(e.w(), "PilarVerde"), 0);
    EXPECT_EQ(cuantos(e.w(), "BolaVerde"), 0);
}

TEST(DescendingEnemy, SlamsCharactersAndEnemyBodiesAndDiesToWeaponsOrGoesWithAPillar) {
    {
        Escena e(escena({0, -1}));
        e.poner("EnemigoBajada", {0, 0});
        e.player().rb->setVelocity({0, 8});
        e.h().seconds(0.3);
        EXPECT_NEAR(e.player().rb->velocity().y, -12, 0.3f);
        EXPECT_EQ(e.player().Corazones, 3);
        EXPECT_EQ(e.sonidos("enemigo_bajada"), 1u);
    }
    struct Caso {
        const char* que;
        int bajas;
    };
    for (const Caso& c : {Caso{"ArmaPuntoNinja", 1}, Caso{"ArmaBolaPoke", 1}, Caso{"ArmaShuriken", 1},
                          Caso{"DisparoEstrella", 1}, Caso{"PilarFijo", 0}}) {
        SCOPED_TRACE(c.que);
        Escena e;
        e.poner("EnemigoBajada", {0, 0});
        e.poner(c.que, {0, 0});
        e.h().frames(3);
        EXPECT_EQ(cuantos(e.w(), "EnemigoBajada"), 0);
        EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), c.bajas);
    }
}

// The slam of an enemy body: a magnet of its own steered into a descending enemy
// is thrown down at 12 like the character; the magnet placed with the descending
// enemy in one group crosses it on its way to the character and keeps hovering.
TEST(DescendingEnemy, SlamsAnEnemyBodyThatEntersItButNeverTheMagnetOfItsOwnGroup) {
    {
        Escena e(escena({-2.5f, 0}));
        e.poner("EnemigoBajada", {-1.2f, 3});
        eng::Object& iman = e.poner("ImanEnemigo", {0, 3});
        auto& rb = *iman.getComponent<eng::Rigidbody>();
        ASSERT_TRUE(e.h().runUntil([&] { return rb.velocity().y < -11; }, 2));
        EXPECT_NEAR(rb.velocity().y, -12, 0.01f);
        EXPECT_NEAR(rb.velocity().x, 0, 0.01f);
        EXPECT_EQ(e.sonidos("enemigo_bajada"), 1u);
    }
    // The group's magnet starts up and to the right of its descending enemy, and the
    // character is to the left below both: the magnet's way passes through it.
    for (eng::Vec2 grupo : {eng::Vec2{1.5f, 3.6f}, eng::Vec2{2, 4.2f}, eng::Vec2{2.5f, 4.2f}, eng::Vec2{3, 3.6f},
                            eng::Vec2{1.5f, 5}}) {
        SCOPED_TRACE(::testing::Message() << grupo.x << ", " << grupo.y);
        Escena e(escena({0, 0}));
        eng::Object& g = e.poner("BajadaEIman", grupo);
        eng::Object& iman = *g.transform().find("ImanEnemigo");
        auto& rb = *iman.getComponent<eng::Rigidbody>();
        float masBaja = iman.transform().position().y, caida = 0;
        for (int i = 0; i < 330; ++i) {
            e.h().frames(1);
            caida = std::min(caida, rb.velocity().y);
            masBaja = std::min(masBaja, iman.transform().position().y);
        }
        EXPECT_GT(caida, -1);
        // It reaches its hover point above the character and stays there.
        EXPECT_NEAR(iman.transform().position().x, 0, 0.05f);
        EXPECT_NEAR(iman.transform().position().y, 3, 0.05f);
        EXPECT_GT(masBaja, 2.9f);
        EXPECT_EQ(e.sonidos("enemigo_bajada"), 0u);
    }
}

TEST(MagnetEnemy, HoldsABallAfter2SecondsAndDropsIt7SecondsAfterSeeingACharacter) {
    Escena e(escena({0, -4}));
    eng::Object& o = e.poner("ImanEnemigo", {0, 0});
    auto& iman = *o.getComponent<ImanEnemigo>();
    e.h().seconds(1.9);
    EXPECT_FALSE(iman.BolaLista);
    e.h().seconds(0.2);
    ASSERT_TRUE(iman.BolaLista);
    eng::Object& bola = *iman.BolaActual;
    EXPECT_FALSE(bola.getComponent<eng::Collider>()->enabled());
    // It hovers 3 above the character at 1.5 units a second, the ball with it.
    e.h().seconds(2);
    EXPECT_NEAR(o.transform().position().y, -1, 0.05f);
    EXPECT_NEAR(bola.transform().position().y, o.transform().position().y - 0.1f, 0.05f);
    e.h().seconds(4.8);  // 8.9 s: the release wait began at 2.0 s
    EXPECT_TRUE(iman.BolaLista);
    e.h().seconds(0.2);
    EXPECT_FALSE(iman.BolaLista);
    EXPECT_EQ(bola.transform().parent(), nullptr);
    EXPECT_TRUE(bola.getComponent<eng::Collider>()->enabled());
    e.h().seconds(0.3);
    EXPECT_LT(bola.getComponent<eng::Rigidbody>()->velocity().y, -1);
    // Two seconds later the next ball is held.
    e.h().seconds(2);
    EXPECT_TRUE(iman.BolaLista);
}

TEST(MagnetEnemy, AHeldBallRemovedBySomethingElseLetsItPrepareTheNext) {
    Escena e(escena({0, -4}));
    eng::Object& o = e.poner("ImanEnemigo", {0, 0});
    auto& iman = *o.getComponent<ImanEnemigo>();
    e.h().seconds(2.1);
    ASSERT_TRUE(iman.BolaLista);
    e.w().destroy(*iman.BolaActual);
    e.h().frames(2);
    EXPECT_FALSE(iman.BolaLista);
    EXPECT_FALSE(iman.EsperandoParaLanzar);
    e.h().seconds(2.1);
    EXPECT_TRUE(iman.BolaLista);
    EXPECT_TRUE(iman.BolaActual);
}

TEST(MagnetEnemy, WithNoCharacterInSightItHoldsItsBallAndStays) {
    Escena e(escena({0, -30}));
    eng::Object& o = e.poner("ImanEnemigo", {0, 0});
    auto& iman = *o.getComponent<ImanEnemigo>();
    e.h().seconds(12);
    EXPECT_TRUE(iman.BolaLista);
    EXPECT_FALSE(iman.EsperandoParaLanzar);
    EXPECT_NEAR(o.transform().position().y, 0, 1e-4f);
}
