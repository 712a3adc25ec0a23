// The eye enemy, the reviver with its ray, and the hat it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/Ojoenemigo.h"
#include "game/enemies/Reanimador.h"
#include "tests/game/enemigos_fixture.h"

using namespace enemigos;

namespace {
Ojoenemigo& ojoDe(eng::Object& o) { return *o.getComponent<Ojoenemigo>(); }
}  // namespace

TEST(EyeEnemy, SeesACharacterWithinItsSightAndThenChasesItAnywhere) {
    for (float lejos : {5.0f, 5.5f}) {
        SCOPED_TRACE(lejos);
        Escena e(escena({lejos, 0}));
        eng::Object& ojo = e.poner("Ojoenemigo", {0, 0});
        e.h().frames(2);
        EXPECT_EQ(bool(ojoDe(ojo).objectivoActual), lejos == 5.0f);
        EXPECT_EQ(ojo.tag(), "OjoEnemigo");
        if (lejos != 5.0f) continue;
        // Once seen, the character is chased however far it goes.
        e.jugador().transform().setPosition({40, 0, 0});
        e.h().frames(2);
        EXPECT_GT(ojo.getComponent<eng::Rigidbody>()->velocity().x, 5);
        EXPECT_EQ(e.sonidos("ojo_vista"), 1u);  // not restarted every frame
    }
}

TEST(EyeEnemy, SlamsTheCharacterDownAndStopsUntilARayWakesIt) {
    Escena e(escena({2, 0}));
    eng::Object& ojo = e.poner("Ojoenemigo", {0, 0});
    e.player().rb->setVelocity({-4, 0.5f});
    ASSERT_TRUE(e.h().runUntil([&] { return ojoDe(ojo).Detener; }, 1));
    e.h().frames(1);
    EXPECT_NEAR(e.player().rb->velocity().y, -12, 0.5f);
    EXPECT_EQ(e.player().Corazones, 3);  // a slam is no damage
    EXPECT_EQ(e.sonidos("enemigo_bajada"), 1u);
    EXPECT_EQ(ojo.tag(), "Deambular");
    EXPECT_TRUE(ojo.getComponent<eng::Animator>()->getBool("Deambular"));
    // Its aura copy stops; the template's source object is left alone.
    int auras = 0;
    for (auto& o : e.w().objects())
        if (o->name() == "AuraFuente" && o->transform().parent() && o->transform().parent()->object().name() == "Centro") {
            ++auras;
            EXPECT_FALSE(o->getComponent<eng::ParticleSystem>()->isPlaying());
        }
    EXPECT_EQ(auras, 1);

    // A stopped eye no longer chases: the character can go.
    e.jugador().transform().setPosition({0, -8, 0});
    e.h().seconds(1);
    EXPECT_EQ(ojo.tag(), "Deambular");

    // A reviver within its sight plays its attack, whose event fires the ray that wakes the eye.
    e.poner("Reanimador", {0, 4});
    ASSERT_TRUE(e.h().runUntil([&] { return !ojoDe(ojo).Detener; }, 3));
    e.h().steps(1);  // it sees and chases on the fixed step
    EXPECT_EQ(ojo.tag(), "OjoEnemigo");
    EXPECT_FALSE(ojo.getComponent<eng::Animator>()->getBool("Deambular"));
    EXPECT_EQ(cuantos(e.w(), "RayoReanimador"), 0);
    EXPECT_LT(ojo.getComponent<eng::Rigidbody>()->velocity().y, -0.5f);  // chasing again
}

// The slam, the reviver's attack (its animation on the fixed step), the ray and the waking
// all come at the same fixed step at every frame rate, and the eye chases the same way.
TEST(EyeEnemy, AStoppedEyeIsWokenAtTheSameStepAtEveryFrameRate) {
    struct Paso {
        bool detenido;
        float x, y;
        bool operator==(const Paso&) const = default;
    };
    auto vida = [](double fps) {
        Escena e(escena({2, 0}), {}, 1 / fps);
        std::vector<Paso> pasos;
        eng::Ref<eng::Object> ojo;
        e.h().atFixedStep(5, [&] {
            ojo = &e.poner("Ojoenemigo", {0, 0});
            e.jugador().transform().setPosition({2, 0, 0});
            e.player().rb->setVelocity({-4, 0.5f});
        });
        e.h().atFixedStep(60, [&] {
            e.jugador().transform().setPosition({0, -8, 0});
            e.player().rb->setVelocity({0, 0});
            e.poner("Reanimador", {0, 4});
        });
        for (int64_t k = 6; k < 400; ++k)
            e.h().atFixedStep(k, [&] {
                const eng::Vec3 p = ojo->transform().position();
                pasos.push_back({ojoDe(*ojo).Detener, p.x, p.y});
            });
        EXPECT_TRUE(e.h().runUntil([&] { return e.h().fixedSteps() >= 400; }, 10));
        return pasos;
    };
    const auto a60 = vida(60);
    // It was stopped, then woken, within the climb compared.
    ASSERT_NE(std::find_if(a60.begin(), a60.end(), [](const Paso& p) { return p.detenido; }), a60.end());
    EXPECT_FALSE(a60.back().detenido);
    EXPECT_EQ(vida(30), a60);
    EXPECT_EQ(vida(144), a60);
}

TEST(EyeEnemy, WeaponsKillItStoppedOrNot) {
    for (bool detenido : {false, true}) {
        SCOPED_TRACE(detenido);
        Escena e;
        eng::Object& ojo = e.poner("Ojoenemigo", {0, 0});
        e.h().frames(1);
        ojoDe(ojo).Detener = detenido;
        e.h().frames(1);
        e.poner("ArmaShuriken", {0, 0});
        e.h().frames(3);
        EXPECT_EQ(cuantos(e.w(), "Ojoenemigo"), 0);
        EXPECT_EQ(cuantos(e.w(), "MuerteHumo"), 1);
        EXPECT_EQ(e.enDisco("EnemigoDestruidoData"), 1);
    }
}

TEST(Reviver, FiresOnlyAtItsAttacksEventAndReArmsTwoSecondsLater) {
    Escena e;
    eng::Object& ojo = e.poner("Ojoenemigo", {6, 0});
    e.h().frames(1);
    ojoDe(ojo).Detener = true;  // as a slam leaves it
    eng::Object& r = e.poner("Reanimador", {0, 0});
    auto& reanimador = *r.getComponent<Reanimador>();
    e.h().frames(2);
    EXPECT_TRUE(reanimador.enemigoDetectado);
    EXPECT_EQ(cuantos(e.w(), "RayoReanimador"), 0);  // seen, but the attack's event has not come
    ASSERT_TRUE(e.h().runUntil([&] { return cuantos(e.w(), "RayoReanimador") == 1; }, 1));
    EXPECT_TRUE(reanimador.Disparado);
    // Launched at the eye's distance times 2: 12 units a second, there in half a second.
    eng::Object* rayo = e.h().tryObject("RayoReanimador");
    ASSERT_NE(rayo, nullptr);
    EXPECT_NEAR(rayo->getComponent<eng::Rigidbody>()->velocity().x, 12, 0.2f);
    ASSERT_TRUE(e.h().runUntil([&] { return !ojoDe(ojo).Detener; }, 1));
    e.h().seconds(2.1);
    EXPECT_FALSE(reanimador.Disparado);
    EXPECT_FALSE(reanimador.enemigoDetectado);
}

TEST(Reviver, AnEventThatFindsNoStoppedEyeLeavesItLookingAgain) {
    Escena e;
    eng::Object& ojo = e.poner("Ojoenemigo", {6, 0});
    e.h().frames(1);
    ojoDe(ojo).Detener = true;  // as a slam leaves it
    eng::Object& r = e.poner("Reanimador", {0, 0});
    auto& reanimador = *r.getComponent<Reanimador>();
    e.h().frames(2);
    ASSERT_TRUE(reanimador.enemigoDetectado);
    // Woken by something else before the attack's event.
    ojoDe(ojo).Detener = false;
    e.h().seconds(1);
    EXPECT_EQ(cuantos(e.w(), "RayoReanimador"), 0);
    EXPECT_FALSE(reanimador.enemigoDetectado);
    // Stopped again later: this reviver sees it and fires.
    ojoDe(ojo).Detener = true;
    EXPECT_TRUE(e.h().runUntil([&] { return cuantos(e.w(), "RayoReanimador") == 1; }, 2));
}

TEST(Reviver, ARayThatMeetsNothingGoesAfterTwoSecondsAndAnActiveEyeIsLeftAlone) {
    Escena e(escena({30, 30}));
    eng::Object& ojo = e.poner("Ojoenemigo", {2, 0});
    eng::Object& rayo = e.poner("RayoReanimador", {0, 0});
    rayo.getComponent<eng::Rigidbody>()->setVelocity({2, 0});
    e.h().seconds(1.9);
    EXPECT_FALSE(rayo.destroyed());  // through the active eye, which it does not wake or stop
    EXPECT_EQ(ojo.tag(), "OjoEnemigo");
    e.h().seconds(0.2);
    EXPECT_EQ(cuantos(e.w(), "RayoReanimador"), 0);
    // Its trail's copies each end with their light.
    e.h().seconds(0.5);
    EXPECT_EQ(cuantos(e.w(), "Luz"), 0);
}

TEST(Hat, FallsSwayingAndRidesThePillarItLandsOn) {
    Escena e(escena({30, 30}));
    eng::Object& pilar = e.poner("PilarFijo", {0, -1});
    eng::Object& sombrero = e.poner("SombreroMago", {0, 0.5f});
    e.h().seconds(0.4);
    EXPECT_LT(sombrero.transform().position().y, 0.2f);
    EXPECT_GT(std::abs(sombrero.transform().rotation()), 1);
    ASSERT_TRUE(e.h().runUntil([&] { return sombrero.transform().parent() != nullptr; }, 3));
    EXPECT_EQ(&sombrero.transform().parent()->object(), &pilar);
    // Carried by the moving pillar.
    const float x = sombrero.transform().position().x;
    pilar.transform().setPosition({1, -1, 0});
    e.h().frames(2);
    EXPECT_NEAR(sombrero.transform().position().x, x + 1, 0.05f);
}
