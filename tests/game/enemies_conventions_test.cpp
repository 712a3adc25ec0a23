// What every enemy shares: the kill total and how it survives the character's saves,
// nothing spawned, counted or saved when a scene goes, the volume by distance, the
// hit and death effects, and the spinning ball's hit.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/FileSystem.h"
#include "game/enemies/EnemigoComun.h"
#include "game/world/MapaManager.h"
#include "tests/game/enemigos_fixture.h"

using namespace enemigos;

TEST(EnemyConventions, KillsByWeaponsAndStarShotsSurviveTheCharactersLaterSaves) {
    Escena e;
    // A star shot homes on the flying enemy; a thrown star and a ninja point meet the others.
    e.poner("EnemigoVolador", {0, 0});
    e.poner("DisparoEstrella", {2, 0});
    e.poner("EnemigoBolaGiro", {5, 0});
    e.poner("ArmaShuriken", {5, 0});
    e.poner("EnemigoBajada", {-5, 0});
    e.poner("ArmaPuntoNinja", {-5, 0});
    e.h().seconds(0.5);
    EXPECT_EQ(cuantos(e.w(), "EnemigoVolador"), 0);
    EXPECT_EQ(cuantos(e.w(), "EnemigoBolaGiro"), 0);
    EXPECT_EQ(cuantos(e.w(), "EnemigoBajada"), 0);
    EXPECT_EQ(cuantos(e.w(), "DisparoEstrella"), 0);
    // The shot's point of experience was saved after the kills, from the character's copies.
    EXPECT_EQ(e.enDisco("ExperienciaObtenidaData"), 1);
    EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 3);

    // A coin taken and an experience grant: both write every copy of the character back.
    e.poner("ElementoCoin", e.jugador().transform().position().xy());
    e.h().frames(3);
    EXPECT_EQ(e.player().CoinPanel, 1);
    e.player().AgregarExperiencia(1);
    EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 3);
    EXPECT_EQ(e.player().EnemigoDestruido, 3);
}

TEST(EnemyConventions, ALeavingSceneSpawnsCountsGrantsAndSavesNothing) {
    Escena e;
    e.poner("Reanimador", {0, 0});
    e.poner("ImanEnemigo", {4, 0});
    // A shot with nothing to chase waits in place: it is still there when the scene goes.
    e.poner("DisparoEstrella", {-4, 0});
    e.h().frames(5);
    const size_t escrituras = e.h().platform().fs().writes().size();

    e.w().loadScene("S");
    e.h().frames(3);
    EXPECT_EQ(cuantos(e.w(), "SombreroMago"), 0);
    EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 0);
    EXPECT_EQ(e.enDisco("ExperienciaObtenidaData"), 0);
    EXPECT_EQ(e.h().platform().fs().writes().size(), escrituras);
}

TEST(EnemyConventions, TheReviverLeavesItsHatWhenItGoesAndCountsOnlyAWeaponKill) {
    struct Caso {
        const char* que;
        int bajas;
    };
    for (const Caso& c : {Caso{"DisparoEstrella", 1}, Caso{"PilarFijo", 0}}) {
        SCOPED_TRACE(c.que);
        Escena e;
        e.poner("Reanimador", {0, 0});
        e.poner(c.que, {0, 0});
        e.h().frames(3);
        EXPECT_EQ(cuantos(e.w(), "Reanimador"), 0);
        EXPECT_EQ(cuantos(e.w(), "SombreroMago"), 1);
        EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), c.bajas);
    }
}

TEST(EnemyConventions, TheMagnetCountsAKillOnlyWhenAWeaponKillsIt) {
    Escena e;
    eng::Object& iman = e.poner("ImanEnemigo", {0, 0});
    e.w().destroy(iman);
    e.h().frames(2);
    EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 0);

    e.poner("ImanEnemigo", {3, 0});
    e.poner("ArmaShuriken", {3, 0});
    e.h().frames(3);
    EXPECT_EQ(cuantos(e.w(), "ImanEnemigo"), 0);
    EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 1);
}

TEST(EnemyConventions, VolumeFollowsTheDistanceToTheCharacterWithinItsRange) {
    struct Caso {
        float distancia;
        float volumen;  // fire: silent at 10, full at 2
    };
    const Caso casos[] = {{1, 1}, {2, 1}, {6, 0.5f}, {10, 0}, {12, 0.3f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.distancia);
        Escena e(escena({0, -c.distancia}));
        eng::Object& fuego = e.poner("Hoguera", {0, 0});
        auto& fuente = *fuego.getComponent<eng::AudioSource>();
        fuente.volume = 0.3f;  // what a character out of range leaves
        e.h().frames(2);
        EXPECT_NEAR(fuente.volume, c.volumen, 1e-4f);
        EXPECT_TRUE(fuente.isPlaying());
    }
}

TEST(EnemyConventions, ADeathEffectPlaysAndIsRemovedOnceItsParticlesAreOut) {
    Escena e;
    e.poner("BolaEnemigo", {0, 0});
    e.poner("ArmaShuriken", {0, 0});
    e.h().frames(3);
    ASSERT_EQ(cuantos(e.w(), "MuerteHumo"), 1);
    eng::Object* humo = e.h().tryObject("MuerteHumo");
    ASSERT_NE(humo, nullptr);
    const float vida = EnemigoComun::DuracionParticulas(*humo);
    EXPECT_GT(vida, 0.5f);
    e.h().seconds(vida - 0.1);
    EXPECT_EQ(cuantos(e.w(), "MuerteHumo"), 1);
    e.h().seconds(0.2);
    EXPECT_EQ(cuantos(e.w(), "MuerteHumo"), 0);
    EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 1);
}

TEST(EnemyConventions, TheSpinningBallTakesAHeartOrTheShieldAndStays) {
    for (bool escudo : {false, true}) {
        SCOPED_TRACE(escudo);
        Escena e(escena({0, 1.5f}));
        e.poner("EnemigoBolaGiro", {0, 0});
        e.player().EscudoActivo = escudo;
        e.player().rb->setVelocity({0, -4});
        e.h().seconds(0.5);
        EXPECT_EQ(e.player().Corazones, escudo ? 3 : 2);
        EXPECT_FALSE(e.player().EscudoActivo);
        EXPECT_EQ(cuantos(e.w(), "EnemigoBolaGiro"), 1);
    }
}
