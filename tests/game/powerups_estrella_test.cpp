// The star pickup, the companion's sight, volleys and widening, and its homing shots.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/powerups/Disparo.h"
#include "game/powerups/EstrellaVentaja.h"
#include "game/world/Pilarfuerza.h"
#include "tests/game/enemigos_fixture.h"

using namespace enemigos;

namespace {
EstrellaVentaja& estrellaDe(eng::Object& o) { return *o.getComponent<EstrellaVentaja>(); }
}  // namespace

TEST(StarCompanion, SightGrowsWithTheStarsLevelAndWidensFromLevel4) {
    struct Caso {
        int nivel;
        float vista, ampliada;
    };
    const Caso casos[] = {{0, 10, 10}, {1, 11.5f, 11.5f}, {2, 15, 15}, {3, 20.5f, 20.5f}, {4, 26, 30}, {5, 30, 35}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        Escena e(escena(), [&](PlayerData& d) { d.EstrellaNivelData = c.nivel; });
        eng::Object& o = e.poner("EstrellaCompanera", {0, 0});
        e.h().frames(1);
        auto& estrella = estrellaDe(o);
        EXPECT_EQ(estrella.EstrellaNivel, c.nivel);
        EXPECT_NEAR(estrella.VistaDisparoNivel, c.vista, 1e-4f);
        estrella.Vista50();
        EXPECT_NEAR(estrella.VistaDisparoNivel, c.ampliada, 1e-4f);
        if (c.nivel < 4) continue;
        // A second widening 3 s later does not extend the first.
        e.h().seconds(3);
        estrella.Vista50();
        e.h().seconds(2.1);
        EXPECT_NEAR(estrella.VistaDisparoNivel, c.vista, 1e-4f);
        e.h().seconds(3);
        EXPECT_NEAR(estrella.VistaDisparoNivel, c.vista, 1e-4f);
    }
}

TEST(StarCompanion, AFreshYellowPillarWidensEveryCompanionAndSkipsOtherStars) {
    Escena e(escena({0, 1}), [](PlayerData& d) { d.EstrellaNivelData = 4; });
    eng::Object& o = e.poner("EstrellaCompanera", {10, 10});
    // Something else tagged "Estrella", without the companion, must not stop the others.
    eng::Object& otra = e.w().createObject("Decoracion");
    otra.setTag("Estrella");
    e.w().instantiate("Pilar03Amarillo", eng::Vec3{0, 0, 0});
    e.h().frames(2);
    e.player().rb->setVelocity({0, -3});
    ASSERT_TRUE(e.h().runUntil([&] { return estrellaDe(o).VistaDisparoNivel > 27; }, 1));
    EXPECT_NEAR(estrellaDe(o).VistaDisparoNivel, 30, 1e-4f);
}

TEST(StarCompanion, FiresAtTheNearestEnemyWithinItsSightEvery5Seconds) {
    Escena e(escena({30, 30}));
    eng::Object& o = e.poner("EstrellaCompanera", {0, 0});
    // Exactly at the sight's edge in the plane (z plays no part); a nearer one beyond it, unseen.
    eng::Object& enemigo = e.w().instantiate("EnemigoVolador", eng::Vec3{0, 10, 5});
    e.poner("EnemigoVolador", {-10.01f, 0});
    e.h().frames(2);
    auto& estrella = estrellaDe(o);
    EXPECT_EQ(estrella.enemigoObjetivo.tryGet(), &enemigo);
    EXPECT_EQ(cuantos(e.w(), "DisparoEstrella"), 1);
    EXPECT_GT(o.transform().rotation(), 5);  // turning towards it, a fraction a frame
    EXPECT_LT(o.transform().rotation(), 90);
    e.h().seconds(4.9);
    EXPECT_EQ(cuantos(e.w(), "DisparoEstrella") + e.enDisco("EnemigoDestruidoData"), 1);
}

TEST(StarCompanion, TargetsOnlyWithinItsLevelScaledSight) {
    struct Caso {
        int nivel;
        float distancia;
        bool visto;
    };
    const Caso casos[] = {{0, 10, true}, {0, 10.1f, false}, {3, 20.5f, true}, {3, 20.7f, false}, {5, 30, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel * 100 + c.distancia);
        Escena e(escena({60, 60}), [&](PlayerData& d) { d.EstrellaNivelData = c.nivel; });
        eng::Object& o = e.poner("EstrellaCompanera", {0, 0});
        eng::Object& enemigo = e.poner("EnemigoVolador", {c.distancia * 0.6f, c.distancia * 0.8f});
        e.h().frames(2);
        EXPECT_EQ(estrellaDe(o).enemigoObjetivo.tryGet() == &enemigo, c.visto);
        EXPECT_EQ(cuantos(e.w(), "DisparoEstrella"), c.visto ? 1 : 0);
    }
}

TEST(StarCompanion, AVolleyIsFiveShotsFiveSecondsApartThenANewOne) {
    Escena e(escena({30, 30}));
    eng::Object& o = e.poner("EstrellaCompanera", {0, 0});
    // A target the shots cannot reach: its trigger is off, so it is never killed.
    eng::Object& enemigo = e.poner("EnemigoVolador", {0, 6});
    enemigo.getComponent<eng::Collider>()->setEnabled(false);
    int disparos = 0;
    for (int s = 0; s < 26; ++s) {
        e.h().seconds(1);
        disparos = estrellaDe(o).CantidadDisparo;
        if (s == 0) {
            EXPECT_EQ(disparos, 1);
        }
        if (s == 21) {
            EXPECT_EQ(disparos, 5);
        }
    }
    // The first volley ended at 25 s and the next one fired at once.
    EXPECT_EQ(disparos, 1);
}

TEST(StarCompanion, APickupLeavesExactlyOneStarAndAPillarRemovesIt) {
    Escena e(escena({0, -1}), [](PlayerData& d) { d.EstrellaVentajaData = 1; });
    e.poner("EstrellaPickup", {0, 0});
    e.h().frames(2);
    e.player().rb->setVelocity({0, 3});
    ASSERT_TRUE(e.h().runUntil([&] { return cuantos(e.w(), "EstrellaPickup") == 0; }, 1));
    e.h().frames(3);
    EXPECT_EQ(cuantos(e.w(), "EstrellaCompanera"), 1);
    EXPECT_EQ(e.sonidos("estrella_aparece"), 1u);
    eng::Object* estrella = e.h().tryObject("EstrellaCompanera");
    ASSERT_NE(estrella, nullptr);
    e.poner("PilarFijo", estrella->transform().position().xy() + eng::Vec2{0, -0.5f});
    estrella->getComponent<eng::Rigidbody>()->setVelocity({0, -2});
    ASSERT_TRUE(e.h().runUntil([&] { return cuantos(e.w(), "EstrellaCompanera") == 0; }, 1));
}

TEST(StarShot, ChasesTheNearestEnemyAndGrantsAPointHitOrNot) {
    {
        Escena e(escena({30, 30}));
        // A checked handle: the enemy is freed once the shot kills it.
        eng::Ref<eng::Object> cerca(e.poner("EnemigoVolador", {0, 4}));
        e.poner("EnemigoVolador", {0, -8});
        e.poner("DisparoEstrella", {0, 0});
        ASSERT_TRUE(e.h().runUntil([&] { return cuantos(e.w(), "DisparoEstrella") == 0; }, 2));
        e.h().frames(2);
        EXPECT_FALSE(cerca.valid());
        EXPECT_EQ(cuantos(e.w(), "EnemigoVolador"), 1);
        EXPECT_EQ(e.enDisco("ExperienciaObtenidaData"), 1);
        EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 1);
    }
    {
        // With nothing to chase it waits in place, and its 15 s still grant the point.
        Escena e(escena({30, 30}));
        eng::Object& disparo = e.poner("DisparoEstrella", {0, 0});
        e.h().seconds(14.9);
        EXPECT_NEAR(disparo.transform().position().x, 0, 1e-5f);
        EXPECT_EQ(e.enDisco("ExperienciaObtenidaData"), 0);
        e.h().seconds(0.2);
        EXPECT_EQ(cuantos(e.w(), "DisparoEstrella"), 0);
        EXPECT_EQ(e.enDisco("ExperienciaObtenidaData"), 1);
    }
}

TEST(StarShot, AFastShotDoesNotFlyThroughItsEnemy) {
    Escena e(escena({30, 30}));
    e.poner("EnemigoVolador", {0, 6});
    eng::Object& disparo = e.poner("DisparoEstrella", {0, 0});
    disparo.getComponent<Disparo>()->velocidad = 600;
    e.h().frames(4);
    EXPECT_EQ(cuantos(e.w(), "EnemigoVolador"), 0);
    EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 1);
}

// Hazards a star shot does not hit stand in its way now and then: it flies through
// them at its own speed, as long as across open air.
TEST(StarShot, FliesThroughHazardsThatIgnoreItAtItsOwnSpeed) {
    auto vuelo = [](const char* entre) {
        Escena e(escena({30, 30}));
        e.poner("EnemigoVolador", {5, 0});
        if (std::string(entre) == "Bolas") {
            // Only the group's green ball, on the shot's way.
            eng::Object& grupo = e.poner("Bolas", {2.5f - 0.55f, -0.6f});
            for (const char* otro : {"BolaEnemigo", "PilarVerde"}) e.w().destroy(*grupo.transform().find(otro));
        } else if (*entre) {
            e.poner(entre, {2.5f, 0});
        }
        e.h().frames(2);
        e.poner("DisparoEstrella", {0, 0});
        const int64_t desde = e.w().time().gameMicros;
        EXPECT_TRUE(e.h().runUntil([&] { return cuantos(e.w(), "DisparoEstrella") == 0; }, 2)) << entre;
        EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 1) << entre;
        return static_cast<double>(e.w().time().gameMicros - desde) / 1e6;
    };
    const double libre = vuelo("");
    EXPECT_NEAR(libre, 0.47, 0.05);
    for (const char* entre : {"Hoguera", "RayoReanimador", "Bolas"}) EXPECT_NEAR(vuelo(entre), libre, 0.04) << entre;
}
