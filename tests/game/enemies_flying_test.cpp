// The flying enemy, its shot and the turret's laser (which flies as a shot).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/DisparoEnemigoVolador.h"
#include "game/enemies/EnemigoVolador.h"
#include "tests/game/enemigos_fixture.h"

using namespace enemigos;

TEST(FlyingEnemy, FiresEvery8SecondsAndEachShotGoesAt5Seconds) {
    Escena e(escena({20, 0}));  // out of the shots' way
    e.poner("EnemigoVolador", {0, 0});
    e.h().seconds(7.9);
    EXPECT_EQ(cuantos(e.w(), "DisparoEnemigo"), 0);
    EXPECT_EQ(e.sonidos("enemigo_disparo"), 0u);
    e.h().seconds(0.2);
    EXPECT_EQ(cuantos(e.w(), "DisparoEnemigo"), 1);
    EXPECT_EQ(e.sonidos("enemigo_disparo"), 1u);
    // Fired down from the firing point below the enemy, at the scene's 4 units per second.
    eng::Object* disparo = e.h().tryObject("DisparoEnemigo");
    ASSERT_NE(disparo, nullptr);
    const float y0 = disparo->transform().position().y;
    EXPECT_NEAR(disparo->transform().position().x, 0, 1e-4f);
    e.h().seconds(1);
    EXPECT_NEAR(disparo->transform().position().y, y0 - 4, 0.1f);
    // Its hum is started once and left to play, not restarted every frame.
    EXPECT_LE(e.sonidos("enemigo_zumbido"), 2u);

    e.h().seconds(3.8);  // 12.9 s: the first shot is 4.8 s old
    EXPECT_EQ(cuantos(e.w(), "DisparoEnemigo"), 1);
    e.h().seconds(0.3);  // 13.2 s: gone at 5 s
    EXPECT_EQ(cuantos(e.w(), "DisparoEnemigo"), 0);
    e.h().seconds(3);  // 16.2 s: the second shot
    EXPECT_EQ(cuantos(e.w(), "DisparoEnemigo"), 1);
}

TEST(FlyingEnemy, AShotCostsOneHeartAndPushesAwayFromItself) {
    // Once the character can no longer lose a life (a height target reached) it is still pushed.
    for (bool pierdeVida : {true, false}) {
        SCOPED_TRACE(pierdeVida);
        Escena e(escena({0, -2}));
        if (!pierdeVida) e.player().PerderVidaFalse();
        e.poner("DisparoEnemigo", {0, 0}, 180);  // flying down at the character
        ASSERT_TRUE(e.h().runUntil([&] { return cuantos(e.w(), "DisparoEnemigo") == 0; }, 1));
        EXPECT_EQ(cuantos(e.w(), "GolpeChispas"), 1);
        e.h().frames(2);
        EXPECT_EQ(e.player().Corazones, pierdeVida ? 2 : 3);
        EXPECT_EQ(e.enDisco("corazones"), pierdeVida ? 2 : 3);
        // Pushed away from the shot above it; the hit's own push (aimed from the character) has no direction.
        EXPECT_LT(e.player().rb->velocity().y, -1);
    }
}

TEST(FlyingEnemy, AFastShotNeitherPassesThroughTheCharacterNorThroughAShield) {
    struct Caso {
        float velocidad;
        bool escudo;
    };
    for (const Caso& c : {Caso{400, false}, Caso{90, false}, Caso{400, true}}) {
        SCOPED_TRACE(c.velocidad);
        Escena e(escena({0, -3}));
        eng::Object& disparo = e.poner("DisparoEnemigo", {0, 3}, 180);
        disparo.getComponent<DisparoEnemigoVolador>()->Velocidad = c.velocidad;
        e.player().EscudoActivo = c.escudo;
        e.h().seconds(0.5);
        EXPECT_EQ(cuantos(e.w(), "DisparoEnemigo"), 0);
        EXPECT_EQ(e.player().Corazones, c.escudo ? 3 : 2);
        EXPECT_FALSE(e.player().EscudoActivo);
    }
}

TEST(FlyingEnemy, AShotFiredSidewaysFliesSidewaysAndPassesPillars) {
    Escena e(escena({20, 20}));
    e.poner("PilarFijo", {2, 0});
    eng::Object& disparo = e.poner("DisparoEnemigo", {0, 0}, -90);
    e.h().seconds(1);
    EXPECT_NEAR(disparo.transform().position().x, 4, 0.1f);
    EXPECT_NEAR(disparo.transform().position().y, 0, 1e-3f);
    EXPECT_FALSE(disparo.destroyed());
}

TEST(FlyingEnemy, APillarRemovesItUncountedAndWeaponsKillIt) {
    struct Caso {
        const char* que;
        int bajas;
    };
    for (const Caso& c : {Caso{"PilarFijo", 0}, Caso{"ArmaShuriken", 1}, Caso{"DisparoEstrella", 1}}) {
        SCOPED_TRACE(c.que);
        Escena e;
        e.poner("EnemigoVolador", {0, 0});
        e.poner(c.que, {0, 0.2f});
        e.h().frames(3);
        EXPECT_EQ(cuantos(e.w(), "EnemigoVolador"), 0);
        EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), c.bajas);
    }
}

TEST(FlyingEnemy, APlayerShotRemovesAnEnemyShotUncounted) {
    Escena e(escena({20, 20}));
    e.poner("DisparoEnemigo", {0, 0});
    e.poner("DisparoEstrella", {0, 0});
    e.h().frames(3);
    EXPECT_EQ(cuantos(e.w(), "DisparoEnemigo"), 0);
    EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 0);
}

TEST(LaserTurret, FiresAtOnceThenEvery3SecondsAndEachLaserHasItsLifetime) {
    Escena e(escena({20, 20}));
    e.poner("TorretaLaser", {0, 0});
    e.h().frames(1);
    EXPECT_EQ(cuantos(e.w(), "Laser"), 1);
    e.h().seconds(2.9);
    EXPECT_EQ(cuantos(e.w(), "Laser"), 1);
    e.h().seconds(0.2);
    EXPECT_EQ(cuantos(e.w(), "Laser"), 2);
    e.h().seconds(3.1);  // 6.2 s: lasers of 3 and 6 s; the first went at 5
    EXPECT_EQ(cuantos(e.w(), "Laser"), 2);
    // The turret's glow is its own copy, sitting at the muzzle.
    int brillos = 0;
    for (auto& o : e.w().objects())
        if (o->name() == "Brillo" && o->getComponent<eng::ParticleSystem>() && o->getComponent<eng::ParticleSystem>()->isPlaying())
            ++brillos;
    EXPECT_EQ(brillos, 1);
}

TEST(LaserTurret, ALaserHurtsAndPushesTheCharacter) {
    Escena e(escena({2, 0.02f}));
    e.poner("TorretaLaser", {0, 0});
    e.h().seconds(1);
    EXPECT_EQ(e.player().Corazones, 2);
    EXPECT_GT(e.player().rb->velocity().x, 1);
}
