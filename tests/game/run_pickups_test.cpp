// Pickups, timed power-ups, the turbo pad and the air streams in the real Infinito
// scene: pickups are the game's own templates, taken by real trigger contacts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/ui/Text.h"
#include "game/player/Aire.h"
#include "game/world/Trampolin.h"
#include "game/player/Player.h"
#include "game/powerups/Escudo.h"
#include "game/powerups/Turbo.h"
#include "game/state/PlayerData.h"
#include "game/world/MapaManager.h"
#include "support/CarreraInfinito.h"

namespace {

// Somewhere clear of the stack and of the start pillar, for things that must meet alone.
constexpr eng::Vec3 kAparte{0, -200, 0};

// The world owns the copy and this returns a plain reference to it. A pickup may remove itself on
// the next contact, so code that steps the run and then asks about the copy first wraps it in an
// eng::Ref, as Tomar does.
eng::Object& Poner(Carrera& c, const std::string& plantilla, eng::Vec3 donde) {
    return c.h().world().instantiate(plantilla, donde, 0.0f);
}

// The character hangs still at `donde`, its body kept from falling for the test's frames.
// Far below the run, where the fall limit would follow it down and end the run.
void Colgar(Carrera& c, eng::Vec3 donde) {
    // This flag does not shield the hearts: after a Colgar the shield tests still expect a hit
    // from Golpear to cost one. Colgar leaves it false for the rest of the test.
    c.player().PerderVida = false;
    c.h().object("Jugador").transform().setPosition(donde);
    c.cuerpo().setVelocity({0, 0});
    // With no gravity a leftover speed would carry the body on, which is why the velocity is
    // zeroed too; calling this after a turbo launch stops the launch. Gravity stays off until a
    // test sets gravityScale back to 1, which it must do before it needs a fall or a bounce.
    c.cuerpo().gravityScale = 0;
}

// Places a pickup on the hanging character and steps until it has been taken.
void Tomar(Carrera& c, const std::string& plantilla) {
    // The Ref turns false once the pickup is destroyed, which is how being taken is recognised.
    // The pickup must overlap the character, so it goes exactly at its present position. A failed
    // ASSERT leaves this helper but not the calling test, which goes on to its own expectations.
    eng::Ref<eng::Object> e(&Poner(c, plantilla, c.pos()));
    ASSERT_TRUE(c.h().runUntil([&] { return !e; }, 1)) << plantilla << " was not taken";
}

// A hazard that hurts on touch, standing in for the enemies.
void Golpear(Carrera& c) {
    // The hazard is bare: a tag, a trigger collider and the character's position. Three frames
    // give the contact time to be handled, and the hazard is then destroyed if it still exists.
    // The last frame runs without it, so two calls in a row count as two separate hits.
    eng::Object& fuego = c.h().world().createObject("Hoguera");
    fuego.setTag("Hoguera");
    fuego.transform().setPosition(c.pos());
    fuego.addComponent<eng::CircleCollider>().isTrigger = true;
    eng::Ref<eng::Object> f(&fuego);
    c.h().frames(3);
    if (f) c.h().world().destroy(*f);
    c.h().frames(1);
}

// Pass-through is read from the character's own collider: as a trigger it still reports contacts
// but is not stopped by solid pillars.
bool Traspasa(Carrera& c) { return c.h().component<eng::CircleCollider>("Jugador").isTrigger; }

// Searches the character's direct children and returns null when there is no copy. A hidden copy
// is returned as well, so whether the shield shows has to be asked separately with
// activeInHierarchy.
eng::Object* CopiaEscudo(Carrera& c) {
    eng::Object* copia = nullptr;
    for (eng::Object* hijo : c.h().object("Jugador").transform().children())
        if (hijo->name() == "EfectoEscudo") copia = hijo;
    return copia;
}

// Counts over the whole world, hidden copies included, to show that shields do not pile up.
// Destroyed objects still in the list and objects without a parent are left out.
int CopiasEscudo(Carrera& c) {
    int n = 0;
    for (auto& o : c.h().world().objects())
        if (o->name() == "EfectoEscudo" && !o->destroyed() && o->transform().parent()) ++n;
    return n;
}

}  // namespace

// ---------------------------------------------------------------- collectibles, hearts, coins

TEST(RunPickups, CollectiblesHeartsAndCoinsAreCountedRemovedSavedAndHeard) {
    // The member pointer lets one loop body read four different counters of Player through the
    // same expression, while clave names the matching entry in the saved file.
    struct Caso {
        const char* plantilla;
        const char* clave;
        int Player::*copia;
        const char* sonido;
    };
    const Caso casos[] = {{"ElementoAlpas", "AlpasData", &Player::Alpas, "tomar"},
                          {"ElementoAlgodon", "Algodon", &Player::Algodon, "tomar"},
                          {"ElementoCorazon", "corazones", &Player::Corazones, "tomar"},
                          {"ElementoCoin", "CoinPanelData", &Player::CoinPanel, "coin"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.plantilla);
        Carrera c;
        Colgar(c, kAparte);
        c.h().frames(2);
        // Expectations are relative to this value, so the starting amounts do not matter, but the
        // counter in memory and the one in the file must end up equal. The sound count is compared
        // the same way, since playCount adds up over the run.
        const int antes = c.player().*k.copia;
        const size_t sonidos = c.audio().playCount(k.sonido);
        Tomar(c, k.plantilla);
        EXPECT_EQ(c.player().*k.copia, antes + 1);
        EXPECT_EQ(c.enDisco()[k.clave], antes + 1);
        EXPECT_EQ(c.audio().playCount(k.sonido), sonidos + 1);
    }
}

TEST(RunPickups, ACoinUnderDoubleCoinsAddsTwoToTheLabelAndTheFileAndTheEffectEndsWithTheFirstTimer) {
    // Starting from 7 tells the factor apart from the start: 7 + 2 = 9 while the effect runs, then
    // 9 + 1 = 10 after it has ended.
    Carrera c(1, [](PlayerData& d) { d.CoinPanelData = 7; });
    Colgar(c, kAparte);
    c.h().frames(2);
    Tomar(c, "ElementoCoinX2");  // it removes itself on contact, like the double bounce
    EXPECT_TRUE(c.player().CoinX2Bool);
    EXPECT_TRUE(c.activo("Canvas/HUD/Iconos/IconoCoinX2"));
    EXPECT_EQ(c.audio().playCount("potenciador"), 1u);

    Tomar(c, "ElementoCoin");
    c.h().frames(1);
    EXPECT_EQ(c.h().text("Canvas/HUD/Monedas/Valor"), "9");
    EXPECT_EQ(c.enDisco()["CoinPanelData"], 9);

    // Taken again 5 s in at level 0: the effect still ends 10 s after the first.
    c.h().seconds(5);
    Tomar(c, "ElementoCoinX2");
    // 5 s and 4.8 s put this check at 9.8 s after the first pickup, plus the few frames spent
    // taking the others, which must stay under 0.2 s in total. The next 0.3 s goes past 10 s. A
    // timer restarted by the second pickup would still have about 5 s left there.
    c.h().seconds(4.8);
    EXPECT_TRUE(c.player().CoinX2Bool);
    c.h().seconds(0.3);
    EXPECT_FALSE(c.player().CoinX2Bool);
    EXPECT_FALSE(c.activo("Canvas/HUD/Iconos/IconoCoinX2"));
    Tomar(c, "ElementoCoin");
    EXPECT_EQ(c.enDisco()["CoinPanelData"], 10);
}

// ---------------------------------------------------------------- double bounces

const std::string kFactorRebotes = "Canvas/HUD/Iconos/IconoRebotesX2/Simbolo";

// Quadruple bounces: the icon of every run scene says so.
TEST(RunPickups, TheBounceIconShowsTheFactorTheBouncesCountInEveryRunScene) {
    for (const char* escena : {"Infinito", "NivelMapa", "Nivel_1", "Nivel_2", "Nivel_3", "Nivel_4"}) {
        SCOPED_TRACE(escena);
        // Level 4 matters: there a second pickup during the effect turns double into quadruple,
        // while at level 3 it just renews the double, as the next test shows.
        Carrera c(2, [](PlayerData& d) { d.RebotesNivelData = 4; }, 1.0 / 60.0, escena);
        Colgar(c, kAparte);
        c.h().frames(2);
        Tomar(c, "ElementoReboteX2");
        Tomar(c, "ElementoReboteX2");
        ASSERT_TRUE(c.player().ReboteX4);
        EXPECT_TRUE(c.activo(kFactorRebotes));
        EXPECT_EQ(c.h().component<eng::Text>(kFactorRebotes).text, "⇈4");
    }
}

TEST(RunPickups, DoubleBouncesByLevelAndQuadrupleUntilTheFirstTimerEnds) {
    // Level 4 taken twice: quadruple until the first 25 s timer ends.
    {
        Carrera c(2, [](PlayerData& d) { d.RebotesNivelData = 4; });
        c.contarPilares(1);
        Colgar(c, kAparte);
        Tomar(c, "ElementoReboteX2");
        // Game time in microseconds, kept so that the end of the effect is measured from the first
        // pickup, however long the bounce counted in between takes.
        const int64_t primero = c.h().world().time().gameMicros;
        EXPECT_TRUE(c.player().Rebotesx2Bool);
        EXPECT_TRUE(c.activo("Canvas/HUD/Iconos/IconoRebotesX2"));
        EXPECT_EQ(c.h().component<eng::Text>(kFactorRebotes).text, "⇈2");
        c.h().seconds(5);
        Tomar(c, "ElementoReboteX2");
        // The two flags exclude each other: going quadruple clears the double one, so code that
        // asks whether some bounce effect is on has to look at both.
        EXPECT_TRUE(c.player().ReboteX4);
        EXPECT_FALSE(c.player().Rebotesx2Bool);
        EXPECT_EQ(c.h().component<eng::Text>(kFactorRebotes).text, "⇈4");
        // Colgar switched gravity off, and the character has to fall to bounce again. The same
        // single pillar then adds 4 to RebotesEventos during the effect and 1 after it.
        c.cuerpo().gravityScale = 1;
        int antes = c.player().RebotesEventos;
        c.contarPilares(1);
        EXPECT_EQ(c.player().RebotesEventos - antes, 4);
        ASSERT_TRUE(c.player().ReboteX4);
        // 25,100,000 microseconds are 25.1 s, just past the first timer. The second pickup came at
        // about 5 s, so a timer of its own would run to about 30 s and fail the checks below.
        c.h().runUntil([&] { return c.h().world().time().gameMicros > primero + 25'100'000; }, 30);
        EXPECT_FALSE(c.player().ReboteX4);
        EXPECT_FALSE(c.player().Rebotesx2Bool);
        EXPECT_FALSE(c.activo("Canvas/HUD/Iconos/IconoRebotesX2"));
        antes = c.player().RebotesEventos;
        c.contarPilares(1);
        EXPECT_EQ(c.player().RebotesEventos - antes, 1);
    }
    // Level 3 taken twice: the second cancels the first timer and starts its own 25 s.
    {
        Carrera c(2, [](PlayerData& d) { d.RebotesNivelData = 3; });
        Colgar(c, kAparte);
        c.h().frames(2);
        Tomar(c, "ElementoReboteX2");
        c.h().seconds(10);
        Tomar(c, "ElementoReboteX2");
        EXPECT_FALSE(c.player().ReboteX4);
        EXPECT_EQ(c.h().component<eng::Text>(kFactorRebotes).text, "⇈2");
        // The first pickup is at 0 s and the second at 10 s, so this is about 25.5 s: the first
        // timer would have ended and the second has 9.5 s left. Ten more seconds reach 35.5 s,
        // past the second's end at 35 s.
        c.h().seconds(15.5);  // past the first pickup's 25 s
        EXPECT_TRUE(c.player().Rebotesx2Bool);
        c.h().seconds(10);
        EXPECT_FALSE(c.player().Rebotesx2Bool);
    }
}

TEST(RunPickups, DoubleBounceLengthsFollowTheUpgradeLevel) {
    Carrera c;
    Player& p = c.player();
    // Indexed by upgrade level, 0 to 5, in seconds. The level is set straight on the player and
    // the method called by hand, so neither a pickup nor the saved data takes part.
    const float esperado[] = {15, 20, 25, 25, 25, 25};
    for (int nivel = 0; nivel <= 5; ++nivel) {
        p.NivelRebotePlayer = nivel;
        p.TiempoRebotex2Nivel();
        EXPECT_FLOAT_EQ(p.TiempoNivelRebote, esperado[nivel]) << nivel;
    }
    // Outside the table the length stays as it was.
    p.NivelRebotePlayer = 9;
    p.TiempoRebotex2Nivel();
    EXPECT_FLOAT_EQ(p.TiempoNivelRebote, 25);
}

// ---------------------------------------------------------------- the shield

TEST(RunPickups, ALevelOneShieldPassesUpThroughAPillarTurnsSolidAtItsEndAndAbsorbsOneHit) {
    // Level 1 gives 20 s of pass-through. The shield itself has no such limit here: it stays on
    // after the character turns solid, until a hit uses it up.
    Carrera c(1, [](PlayerData& d) {
        d.NivelEscudoData = 1;
        d.CantidaddEscudoData = 1;
    });
    Colgar(c, kAparte);
    c.h().frames(2);
    Tomar(c, "ElementoEscudo");
    EXPECT_TRUE(c.player().EscudoActivo);
    EXPECT_TRUE(Traspasa(c));
    EXPECT_TRUE(c.activo("Canvas/HUD/Iconos/IconoEscudo"));
    EXPECT_TRUE(c.activo("Canvas/HUD/Iconos/Icono trapasar pilar"));
    eng::Object* copia = CopiaEscudo(c);
    ASSERT_NE(copia, nullptr);
    EXPECT_TRUE(copia->activeInHierarchy());
    // The comparison is exact, to the last digit of the float, so a change to the shield's scale
    // has to be made here as well. The negative x and y mirror the copy on both axes.
    EXPECT_EQ(copia->transform().localScale(), (eng::Vec3{-0.8585404f, -0.6342011f, 0.0028541903f}));

    // Up from under a pillar, through it, and out above.
    eng::Object& techo = Poner(c, "Pilar00Ancho", kAparte + eng::Vec3{0, 2, 0});
    c.cuerpo().gravityScale = 1;
    c.h().object("Jugador").transform().setPosition(kAparte);
    c.cuerpo().setVelocity({0, 6});
    float masAlto = -1e9f;
    for (int i = 0; i < 90; ++i) {
        c.h().frames(1);
        // The highest point is kept because gravity is back on and a character that is not solid
        // may have dropped back through the pillar by the end of the 90 frames.
        masAlto = std::max(masAlto, c.pos().y);
    }
    EXPECT_GT(masAlto, techo.transform().position().y + 0.6f);

    // Solid again 20 s after the pickup.
    Colgar(c, kAparte + eng::Vec3{0, -5, 0});
    // The 90 frames above took 1.5 s, so waiting 19 s brings the run to 20.5 s after the pickup,
    // half a second past the end of the pass-through.
    c.h().seconds(20.5 - 1.5);
    EXPECT_FALSE(Traspasa(c));
    EXPECT_FALSE(c.activo("Canvas/HUD/Iconos/Icono trapasar pilar"));

    const int corazones = c.player().Corazones;
    Golpear(c);
    EXPECT_EQ(c.player().Corazones, corazones);
    EXPECT_FALSE(c.player().EscudoActivo);
    // The pointer is still used after the hit, so this also relies on the copy being hidden and
    // not destroyed when the shield breaks.
    EXPECT_FALSE(copia->activeInHierarchy());
    EXPECT_FALSE(c.activo("Canvas/HUD/Iconos/IconoEscudo"));
    Golpear(c);
    EXPECT_EQ(c.player().Corazones, corazones - 1);
}

TEST(RunPickups, PassThroughLengthByShieldLevelAndASecondShieldDoesNothing) {
    struct Caso {
        int nivel;
        double traspasaHasta;  // seconds; 0 none, infinity for ever
    };
    // Level 0 gives a shield without pass-through, level 2 gives 30 s and level 5 has no end.
    // Together with level 1 in the test above, these cover both ends of the upgrade and the timed
    // lengths between.
    for (const Caso& k : {Caso{0, 0}, Caso{2, 30}, Caso{5, INFINITY}}) {
        SCOPED_TRACE(k.nivel);
        Carrera c(1, [&](PlayerData& d) {
            d.NivelEscudoData = k.nivel;
            d.CantidaddEscudoData = 1;
        });
        Colgar(c, kAparte);
        c.h().frames(2);
        Tomar(c, "ElementoEscudo");
        EXPECT_TRUE(c.player().EscudoActivo);
        EXPECT_EQ(Traspasa(c), k.traspasaHasta > 0);
        if (k.traspasaHasta > 0) {
            // For level 2 the checks fall at 29.5 s and 30.5 s, on either side of the end. For the
            // endless case they fall at 200 s and 201 s, and the second one expects the character
            // to pass through still.
            c.h().seconds(std::isinf(k.traspasaHasta) ? 200 : k.traspasaHasta - 0.5);
            EXPECT_TRUE(Traspasa(c));
            c.h().seconds(1);
            EXPECT_EQ(Traspasa(c), std::isinf(k.traspasaHasta));
        }
        // While it is on, another shield pickup is taken away but changes nothing on the character.
        const size_t sonidos = c.audio().playCount("escudo") + c.audio().playCount("tomar");
        Tomar(c, "ElementoEscudo");
        // Both sounds are added up so that the extra pickup is caught whichever of the two it
        // might play. The pickup must still vanish, which Tomar checks by itself.
        EXPECT_EQ(c.audio().playCount("escudo") + c.audio().playCount("tomar"), sonidos);
        EXPECT_EQ(CopiasEscudo(c), 1);
    }
}

// ---------------------------------------------------------------- the turbo pad

TEST(RunPickups, TheTurboPadLaunchesByItsLevel) {
    for (int nivel : {-1, 0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(nivel);
        Carrera c(1, [&](PlayerData& d) { d.TurboNivelData = nivel; });
        Colgar(c, kAparte);
        c.h().frames(2);
        // The pad stands 2 units to the side so that it can take its level from the saved data
        // before the character touches it.
        eng::Object& pad = Poner(c, "ElementoTurbo", kAparte + eng::Vec3{2, 0, 0});
        c.h().frames(2);
        EXPECT_EQ(pad.getComponent<Turbo>()->NivelTurbo, nivel);
        Colgar(c, pad.transform().position());
        // A sideways and downward speed, so that the test can tell a launch that replaces the
        // velocity from one that adds to it.
        c.cuerpo().setVelocity({1.5f, -2});
        // For level -1 the condition holds at once and nothing is waited for; the two frames below
        // are then the pad's chance to act, and it must stay silent.
        ASSERT_TRUE(c.h().runUntil([&] { return c.cuerpo().velocity().y > 0 || nivel < 0; }, 0.2));
        c.h().frames(2);
        if (nivel < 0) {
            EXPECT_EQ(c.audio().playCount("turbo"), 0u);
            continue;
        }
        EXPECT_EQ(c.audio().playCount("turbo"), 1u);
        // The horizontal speed is replaced as well; nothing pulls on the hanging body.
        EXPECT_FLOAT_EQ(c.cuerpo().velocity().x, 0);
        // The launch speed is 13 plus the level, so level 3 gives 16 units per second upwards.
        // From level 3 on the pad gives a shield as well.
        EXPECT_NEAR(c.cuerpo().velocity().y, 13.0f + nivel, 0.6f);
        EXPECT_EQ(c.player().EscudoActivo, nivel >= 3);
    }
}

TEST(RunPickups, ALevelThreeTurboShieldIsShownAbsorbsAHitAndItsEndClearsOnlyItself) {
    Carrera c(1, [](PlayerData& d) {
        d.TurboNivelData = 3;
        d.CantidaddEscudoData = 1;
    });
    Colgar(c, kAparte);
    c.h().frames(2);
    eng::Object& pad = Poner(c, "ElementoTurbo", kAparte + eng::Vec3{2, 0, 0});
    c.h().frames(2);
    Colgar(c, pad.transform().position());
    ASSERT_TRUE(c.h().runUntil([&] { return c.audio().playCount("turbo") == 1; }, 0.5));
    Colgar(c, kAparte + eng::Vec3{-2, 0, 0});
    EXPECT_TRUE(c.player().EscudoActivo);
    EXPECT_TRUE(c.player().EscudoCreado);
    ASSERT_NE(CopiaEscudo(c), nullptr);
    EXPECT_TRUE(CopiaEscudo(c)->activeInHierarchy());
    EXPECT_TRUE(c.activo("Canvas/HUD/Iconos/IconoEscudo"));

    const int corazones = c.player().Corazones;
    Golpear(c);
    EXPECT_EQ(c.player().Corazones, corazones);
    EXPECT_FALSE(c.player().EscudoActivo);

    // A shield picked up after the hit is not the turbo's: the turbo's end leaves it on.
    c.h().seconds(3);
    // About 3 s after the launch. The 7.5 s below lead to about 10.5 s, past the end of the
    // turbo's ten seconds, when the turbo must not switch off a shield it did not give.
    Tomar(c, "ElementoEscudo");
    EXPECT_TRUE(c.player().EscudoActivo);
    c.h().seconds(7.5);
    EXPECT_TRUE(c.player().EscudoActivo);
    EXPECT_TRUE(CopiaEscudo(c)->activeInHierarchy());
    EXPECT_EQ(pad.getComponent<Turbo>()->NivelTurbo, 3);
}

// A shield picked up earlier leaves its copy made: it must not keep the turbo from
// giving one once that shield is gone, and a shield still on is not doubled.
TEST(RunPickups, ATurboShieldIsGivenWhateverShieldsCameBeforeWhenNoneIsOn) {
    // In the first case the earlier shield's copy exists but is hidden, and the turbo has to give
    // a shield all the same. In the second the shield is still on, and the pad must leave exactly
    // one copy.
    for (bool rotoAntes : {true, false}) {
        SCOPED_TRACE(rotoAntes ? "picked-up shield broken" : "picked-up shield on");
        Carrera c(1, [](PlayerData& d) {
            d.TurboNivelData = 3;
            d.CantidaddEscudoData = 1;
        });
        Colgar(c, kAparte);
        c.h().frames(2);
        Tomar(c, "ElementoEscudo");
        ASSERT_TRUE(c.player().EscudoActivo);
        // The hit breaks the shield but leaves its copy under the character, which is the state
        // that could be mistaken for a shield still on.
        if (rotoAntes) Golpear(c);
        c.h().seconds(30);
        eng::Object& pad = Poner(c, "ElementoTurbo", kAparte + eng::Vec3{2, 0, 0});
        c.h().frames(2);
        Colgar(c, pad.transform().position());
        ASSERT_TRUE(c.h().runUntil([&] { return c.audio().playCount("turbo") == 1; }, 0.5));
        Colgar(c, kAparte + eng::Vec3{-2, 0, 0});
        EXPECT_TRUE(c.player().EscudoActivo);
        EXPECT_TRUE(CopiaEscudo(c)->activeInHierarchy());
        EXPECT_TRUE(c.activo("Canvas/HUD/Iconos/IconoEscudo"));
        EXPECT_EQ(CopiasEscudo(c), 1);
        const int corazones = c.player().Corazones;
        Golpear(c);
        EXPECT_EQ(c.player().Corazones, corazones);
        // Only a shield the turbo gave ends with the turbo's ten seconds.
        Tomar(c, "ElementoEscudo");
        // The hit above used up whatever shield was on, so this one comes from a pickup. The wait
        // outlasts the ten seconds counted from the pad, and the shield has to survive it in both
        // cases.
        c.h().seconds(10.5);
        EXPECT_TRUE(c.player().EscudoActivo);
    }
}

TEST(RunPickups, TheTurboShieldEndsAfterTenSecondsAndEachNewOneReplacesTheOldCopy) {
    Carrera c(1, [](PlayerData& d) { d.TurboNivelData = 5; });
    Colgar(c, kAparte);
    c.h().frames(2);
    eng::Object& pad = Poner(c, "ElementoTurbo", kAparte + eng::Vec3{0, -1, 0});
    Turbo& turbo = *pad.getComponent<Turbo>();
    c.h().frames(2);
    // One pass over the pad: hang on it, wait for a new turbo sound, then move 4 units above it.
    // Leaving, with two frames for the contact to end, is what makes the next pass a new entry.
    // The ASSERT ends just this lambda.
    auto pasar = [&] {
        const size_t antes = c.audio().playCount("turbo");
        Colgar(c, pad.transform().position());
        ASSERT_TRUE(c.h().runUntil([&] { return c.audio().playCount("turbo") > antes; }, 0.5));
        Colgar(c, kAparte + eng::Vec3{0, 3, 0});
        c.h().frames(2);
    };
    pasar();
    EXPECT_NEAR(c.cuerpo().velocity().y, 0, 1e-3);  // hung again
    EXPECT_TRUE(c.player().EscudoActivo);
    // A second pass within 10 s gives no new shield and starts no level drop.
    c.h().seconds(2);
    pasar();
    // One routine still running shows that the second pass did not start another. Two would lower
    // the level twice.
    EXPECT_EQ(turbo.runningRoutines("PuntoA4"), 1u);
    // 2 s and 8.3 s make about 10.3 s since the first pass, so its shield has ended. Had the
    // second pass restarted the time, the shield would last until about 12 s.
    c.h().seconds(8.3);
    EXPECT_FALSE(c.player().EscudoActivo);
    EXPECT_FALSE(c.player().EscudoCreado);
    EXPECT_FALSE(CopiaEscudo(c)->activeInHierarchy());
    // The end of the shield also costs the pad a level, from 5 to 4. That is still at least 3, so
    // the third pass gives a shield again, with one copy in the world and not two.
    EXPECT_EQ(turbo.NivelTurbo, 4);
    pasar();
    EXPECT_TRUE(c.player().EscudoActivo);
    EXPECT_EQ(CopiasEscudo(c), 1);
}

TEST(RunPickups, TheTurboCoinsStandAloneAndTheRunClearsThemAndALaterPadGetsTheRaisedLevel) {
    Carrera c(1, [](PlayerData& d) {
        d.TurboNivelData = 4;
        d.NivelEscudoData = 1;
        d.CantidaddEscudoData = 1;
    });
    Colgar(c, kAparte);
    c.h().frames(2);
    eng::Object& pad = Poner(c, "ElementoTurbo", kAparte + eng::Vec3{2, 0, 0});
    c.h().frames(1);
    // A reference into the pad's own component, so the pad has to stay alive for as long as the
    // coins are read through it.
    const std::vector<eng::Ref<eng::Object>>& coins = pad.getComponent<Turbo>()->Coins;
    ASSERT_EQ(coins.size(), 3u);
    for (auto& coin : coins) {
        // Without a parent the coins do not leave together with the pad. They therefore have to be
        // in the run's list of active elements themselves, which the loop below checks.
        EXPECT_EQ(coin->transform().parent(), nullptr);
        EXPECT_TRUE(coin->compareTag("Coin"));
        EXPECT_GT(coin->transform().position().y, pad.transform().position().y);
    }
    MapaManager& m = c.mapa();
    for (auto& coin : coins) {
        bool listada = false;
        for (auto& e : m.ElementosActivos) listada |= e.tryGet() == coin.tryGet();
        EXPECT_TRUE(listada) << "the run would never clear it";
    }

    // Through the pad (so it is the one the character knows), then a yellow pillar in
    // pass-through raises the turbo to 5 on that pad.
    Colgar(c, pad.transform().position());
    ASSERT_TRUE(c.h().runUntil([&] { return c.audio().playCount("turbo") == 1; }, 0.5));
    EXPECT_EQ(c.player().turbo.tryGet(), pad.getComponent<Turbo>());
    Colgar(c, kAparte + eng::Vec3{-2, 5, 0});
    ASSERT_TRUE(c.player().EscudoActivo);  // the pad's own, at level 4
    // The pad's shield has to go first: while one is on, another pickup changes nothing. The
    // picked-up shield is level 1, so it brings the pass-through that the yellow pillar needs
    // here.
    Golpear(c);
    Tomar(c, "ElementoEscudo");
    ASSERT_TRUE(Traspasa(c));
    Poner(c, "Pilar03Amarillo", c.pos());
    ASSERT_TRUE(c.h().runUntil([&] { return c.player().NivelTurbo == 5; }, 0.5));
    EXPECT_EQ(pad.getComponent<Turbo>()->NivelTurbo, 5);
}

// ---------------------------------------------------------------- the magnet

TEST(RunPickups, TheMagnetPullsTheNearestCoinOnlyWithItsThreeConditions) {
    struct Caso {
        int coin, escudo;
        bool escudoActivo, tira;
    };
    // The first row meets all three conditions and each of the others misses one: coin level 3,
    // shield level 3, or no shield on even though both levels are 5.
    for (const Caso& k : {Caso{4, 4, true, true}, Caso{3, 4, true, false}, Caso{4, 3, true, false},
                          Caso{5, 5, false, false}}) {
        SCOPED_TRACE(std::to_string(k.coin) + "/" + std::to_string(k.escudo) + (k.escudoActivo ? " on" : " off"));
        Carrera c(1, [&](PlayerData& d) {
            d.NivelCoinVentajaData = k.coin;
            d.NivelEscudoData = k.escudo;
        });
        Colgar(c, kAparte);
        c.h().frames(2);
        // The flag is set directly, without a pickup, so there is no copy, no pass-through and no
        // timer to affect the result.
        c.player().EscudoActivo = k.escudoActivo;
        eng::Object& cerca = Poner(c, "ElementoCoin", kAparte + eng::Vec3{3, 0, 0});
        eng::Object& igual = Poner(c, "ElementoCoin", kAparte + eng::Vec3{-3, 0, 0});
        eng::Object& lejos = Poner(c, "ElementoCoin", kAparte + eng::Vec3{0, 5.5f, 0});
        // At 5 units per second, 0.4 s moves the coin 2 units, from 3 to 1 beside the character.
        // That is still short of contact, so the reference to it stays valid for the checks.
        c.h().seconds(0.4);
        // Two at the same distance: the first one found is pulled, 5 u/s straight at the character
        // (by 0.5 s it reaches it and is taken).
        EXPECT_NEAR(cerca.transform().position().x, k.tira ? 3 - 2.0f : 3, 0.1f);
        EXPECT_FLOAT_EQ(igual.transform().position().x, -3);
        EXPECT_FLOAT_EQ(lejos.transform().position().y, kAparte.y + 5.5f);
        if (!k.tira) continue;
        eng::Ref<eng::Object> tirada(&cerca);
        const int antes = c.player().CoinPanel;
        ASSERT_TRUE(c.h().runUntil([&] { return !tirada; }, 2));
        EXPECT_EQ(c.player().CoinPanel, antes + 1);
    }
}

// ---------------------------------------------------------------- markers

TEST(RunPickups, PowerUpPickupsWearTheirAuraAndLeaveAsTheyShould) {
    Carrera c(1, [](PlayerData& d) { d.CantidaddEscudoData = 1; });
    Colgar(c, kAparte);
    c.h().frames(2);
    for (const char* plantilla : {"ElementoCorazon", "ElementoEscudo", "ElementoReboteX2", "ElementoCoinX2"}) {
        SCOPED_TRACE(plantilla);
        // 10 units above the character, out of its reach, so that the pickup is looked at without
        // being taken. It is destroyed at the end of the pass so that the next one does not land
        // on it.
        eng::Object& e = Poner(c, plantilla, kAparte + eng::Vec3{0, 10, 0});
        c.h().frames(1);
        eng::Object* aura = nullptr;
        for (eng::Object* hijo : e.transform().children())
            if (hijo->getComponent<eng::ParticleSystem>()) aura = hijo;
        ASSERT_NE(aura, nullptr);
        EXPECT_EQ(aura->transform().localScale(), (eng::Vec3{0.38939855f, 0.38939855f, 0.38939855f}));
        EXPECT_TRUE(aura->getComponent<eng::ParticleSystem>()->isPlaying());
        c.h().world().destroy(e);
    }

    // A heart placed overlapping a pillar goes at once.
    eng::Ref<eng::Object> corazon(&Poner(c, "ElementoCorazon", kAparte + eng::Vec3{0, 20, 0}));
    Poner(c, "Pilar00Ancho", kAparte + eng::Vec3{0, 20, 0});
    c.h().frames(3);
    EXPECT_FALSE(corazon);

    // Without a run world, a double-bounce pickup stays and works again at every contact.
    c.h().world().destroy(c.h().object("MapaManager"));
    c.h().frames(1);
    eng::Ref<eng::Object> doble(&Poner(c, "ElementoReboteX2", c.pos()));
    c.h().frames(3);
    EXPECT_TRUE(doble);
    EXPECT_TRUE(c.player().Rebotesx2Bool);
    // At level 0 the double bounce lasts 15 s, so 16 s see it end even though the character has
    // stayed on the pickup: the effect starts on entering, not on remaining. Moving 2 units away
    // and back makes the new entry.
    c.h().seconds(16);
    EXPECT_FALSE(c.player().Rebotesx2Bool);
    Colgar(c, kAparte + eng::Vec3{2, 0, 0});
    c.h().frames(2);
    Colgar(c, doble->transform().position());
    c.h().frames(3);
    EXPECT_TRUE(doble);
    EXPECT_TRUE(c.player().Rebotesx2Bool);
}

// ---------------------------------------------------------------- air streams

TEST(RunPickups, AirStreamsShowAfterATrampolineAndADescendingEnemy) {
    Carrera c;
    Aire& aire = c.h().component<Aire>("Aire");
    eng::ParticleSystem& arriba = *aire.AireArriba;
    eng::ParticleSystem& abajo = *aire.AireAbajo;
    Colgar(c, kAparte);
    c.h().frames(2);
    EXPECT_FALSE(arriba.isPlaying());
    EXPECT_EQ(aire.transform().position(), c.pos());

    // The trampoline is a trigger: its entry starts the upward stream for 3 s.
    eng::Object& trampolin = Poner(c, "Pilar06Trampolin", kAparte + eng::Vec3{0, -0.5f, 0});
    ASSERT_TRUE(c.h().runUntil([&] { return arriba.isPlaying(); }, 0.3));
    Colgar(c, kAparte + eng::Vec3{3, 0, 0});
    c.h().seconds(2);
    // Again 2 s later: the first episode still stops it 1 s after the second hit.
    Colgar(c, trampolin.transform().position());
    // The second hit comes about 2 s after the first. With 0.8 s more the first 3 s are not over;
    // another 0.4 s passes them, and the stream stops although the second hit is little more than
    // a second old.
    c.h().frames(3);
    Colgar(c, kAparte + eng::Vec3{3, 0, 0});
    c.h().seconds(0.8);
    EXPECT_TRUE(arriba.isPlaying());
    c.h().seconds(0.4);
    EXPECT_FALSE(arriba.isPlaying());

    // A descending enemy (a stand-in with its tag) restarts the downward stream and leaves the upward one.
    Colgar(c, trampolin.transform().position());
    ASSERT_TRUE(c.h().runUntil([&] { return arriba.isPlaying(); }, 0.3));
    Colgar(c, kAparte + eng::Vec3{-3, 0, 0});
    eng::Object& enemigo = c.h().world().createObject("EnemigoBajada");
    enemigo.setTag("EnemigoBajada");
    enemigo.transform().setPosition(c.pos());
    enemigo.addComponent<eng::CircleCollider>().isTrigger = true;
    ASSERT_TRUE(c.h().runUntil([&] { return abajo.isPlaying(); }, 0.3));
    EXPECT_TRUE(arriba.isPlaying());

    // A pillar stops both.
    c.cuerpo().gravityScale = 1;
    Poner(c, "Pilar00Ancho", c.pos() + eng::Vec3{0, -0.7f, 0});
    ASSERT_TRUE(c.h().runUntil([&] { return !abajo.isPlaying() && !arriba.isPlaying(); }, 1));
}

// Every scene whose data places or draws a trampoline shows the upward stream on its hit:
// its live character's stream follows it onto one of the scene's own trampolines (or, where
// only the pillar stack draws them, a copy of the stack's trampoline).
TEST(RunPickups, EveryRunSceneWithTrampolinesShowsTheUpwardStream) {
    std::vector<std::string> conTrampolin;
    for (const std::string& nombre : eng::AssetLibrary::shared()->sceneNames()) {
        std::ifstream f(std::filesystem::path(PJ_ASSETS_DIR) / "scenes" / (nombre + ".json"));
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration. The whole file is searched as plain text, so a scene counts if the
        // word appears anywhere in it.
        const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (texto.find("Trampolin") != std::string::npos) conTrampolin.push_back(nombre);
    }
    // The list is exact, order included: a scene that gains or loses its trampolines has to be
    // changed here too.
    EXPECT_EQ(conTrampolin, (std::vector<std::string>{"Infinito", "NivelMapa", "Nivel_2", "Nivel_3", "Nivel_4"}));
    for (const std::string& escena : conTrampolin) {
        SCOPED_TRACE(escena);
        Carrera c(1, {}, 1.0 / 60.0, escena);
        auto aires = c.h().world().findObjectsOfType<Aire>(true);
        ASSERT_EQ(aires.size(), 1u);
        Aire& aire = *aires.front();
        ASSERT_TRUE(aire.AireArriba && aire.AireAbajo);
        eng::Object* trampolin = nullptr;
        for (Trampolin* t : c.h().world().findObjectsOfType<Trampolin>()) trampolin = &t->object();
        // Placed 3 units to the side, so that the character hanging at kAparte does not touch it
        // before the check that the stream is still.
        if (!trampolin) trampolin = &Poner(c, "Pilar06Trampolin", kAparte + eng::Vec3{3, 0, 0});
        Colgar(c, kAparte);
        c.h().frames(2);
        EXPECT_EQ(aire.transform().position(), c.pos());
        EXPECT_FALSE(aire.AireArriba->isPlaying());
        Colgar(c, trampolin->transform().position() + eng::Vec3{0, 0.3f, 0});
        EXPECT_TRUE(c.h().runUntil([&] { return aire.AireArriba->isPlaying(); }, 0.3));
    }
}

// ---------------------------------------------------------------- the weighted list in the scene

namespace {

// One pickup seen in the run: entrada is its position in ElementosObjectos, which is what the
// tests below use to name an entry.
struct Colocacion {
    size_t entrada;
    float alturaAlSortear;  // the run's height the draw saw
};

// Carries the character straight up to `hasta` and notes every pickup the run places.
std::vector<Colocacion> SubirAnotando(Carrera& c, float hasta, const std::function<void()>& cadaFrame = {}) {
    MapaManager& m = c.mapa();
    std::map<std::string, size_t> entradaDe;
    // Live copies are matched to their entries by name, taken from the template's data or, if it
    // has none there, from the reference. Entries without a template are skipped, and if two share
    // a name the later one wins.
    for (size_t n = 0; n < m.ElementosObjectos.size(); ++n)
        if (const auto& t = m.ElementosObjectos[n].Objectos) entradaDe[t.data->value("name", t.name)] = n;
    std::set<uint64_t> vistos;
    std::vector<Colocacion> out;
    c.player().PerderVida = false;
    for (float y = c.pos().y; y < hasta; y += 0.3f) {
        // Read before the step, because the step can raise the height. A value read afterwards
        // could be greater than the one the draw used and hide an entry that came too early.
        const float altura = m.AlturaActual;
        c.h().object("Jugador").transform().setPosition({0, y, 0});
        c.cuerpo().setVelocity({0, 0});
        if (cadaFrame) cadaFrame();
        c.h().frames(1);
        for (auto& r : m.ElementosActivos) {
            eng::Object* o = r.tryGet();
            // An element stays in the list for many frames, so its serial is noted the first time
            // and it is counted once. Elements whose name matches no entry are passed over below.
            if (!o || !vistos.insert(o->serial()).second) continue;
            auto e = entradaDe.find(o->name());
            if (e != entradaDe.end()) out.push_back({e->second, altura});
        }
    }
    return out;
}

}  // namespace

TEST(RunPickups, SeededRunsOwningNothingNeverPlaceGatedEntriesNorEntriesBelowTheirHeight) {
    // Entry number to the least height at which it may be drawn. The climb goes to 400, well past
    // the greatest, 250. The numbers are positions in the scene's list, so inserting an entry
    // shifts them; the check of 18 entries gives an early sign of that.
    const std::map<size_t, float> umbral = {{1, 20}, {2, 40}, {3, 60}, {4, 80}, {7, 100}, {8, 120}, {11, 200}, {12, 250}};
    // Added up over the four seeds, since a single run may by chance not draw an entry that is
    // allowed.
    std::map<size_t, int> veces;
    for (uint32_t semilla = 1; semilla <= 4; ++semilla) {
        SCOPED_TRACE(semilla);
        Carrera c(semilla, [](PlayerData& d) { d.corazones = 100000; });
        ASSERT_EQ(c.mapa().ElementosObjectos.size(), 18u);
        for (const Colocacion& k : SubirAnotando(c, 400)) {
            ++veces[k.entrada];
            EXPECT_FALSE(k.entrada == 0 || k.entrada == 6 || k.entrada == 9 || k.entrada == 10 || k.entrada == 13)
                << "entry " << k.entrada << " placed without owning it";
            if (auto u = umbral.find(k.entrada); u != umbral.end()) {
                EXPECT_GE(k.alturaAlSortear, u->second) << "entry " << k.entrada;
            }
        }
    }
    // The gates open: what is allowed does come.
    for (size_t n : {1u, 2u, 5u, 14u, 16u, 17u}) EXPECT_GT(veces[n], 0) << "entry " << n << " never placed";
}

TEST(RunPickups, OwningTheShieldItsPickupComesOnlyWhileTheShieldIsOff) {
    for (bool escudoPuesto : {false, true}) {
        SCOPED_TRACE(escudoPuesto);
        Carrera c(5, [](PlayerData& d) {
            d.corazones = 100000;
            d.CantidaddEscudoData = 1;
        });
        int escudos = 0;
        // The callback runs before each step and sets the flag again, so a hit on the way up
        // cannot leave the shield off for a later draw. Entry 9 is the shield's; the same seed
        // without the callback must place it at least once.
        for (const Colocacion& k : SubirAnotando(c, 600, [&] {
                 if (escudoPuesto) c.player().EscudoActivo = true;
             }))
            escudos += k.entrada == 9;
        if (escudoPuesto) {
            EXPECT_EQ(escudos, 0);
        } else {
            EXPECT_GT(escudos, 0);
        }
    }
}

// ---------------------------------------------------------------- what a person sees

TEST(RunPickupsScreens, EveryPickupKindIsDrawnApartAndTheActiveEffectsShowOnTheHud) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Carrera c(1, [](PlayerData& d) {
        d.CantidaddEscudoData = 1;
        d.NivelEscudoData = 1;
    });
    Pantalla pantalla(c);
    const eng::Vec3 centro = c.pos();
    // Raised off the start pillar, yet about 2.5 units or more below the pickups placed later, so
    // that these stay in the picture instead of being taken.
    Colgar(c, centro + eng::Vec3{0, 2.5f, 0});
    c.h().frames(2);
    // The effects the HUD shows while they run.
    Tomar(c, "ElementoEscudo");
    Tomar(c, "ElementoReboteX2");
    Tomar(c, "ElementoCoinX2");
    struct Caso {
        const char* plantilla;
        eng::Vec3 donde;
    };
    const Caso casos[] = {{"ElementoCoin", {-2.6f, 5.0f, 1}},     {"ElementoAlpas", {-0.9f, 5.0f, 1}},
                          {"ElementoAlgodon", {0.9f, 5.0f, 1}},  {"ElementoCorazon", {2.6f, 5.0f, 1}},
                          {"ElementoEscudo", {-2.6f, 6.6f, 1}},  {"ElementoReboteX2", {-0.9f, 6.6f, 1}},
                          {"ElementoCoinX2", {0.9f, 6.6f, 1}},   {"ElementoTurbo", {2.4f, 6.4f, 1}}};
    for (const Caso& k : casos) Poner(c, k.plantilla, centro + k.donde);
    c.h().seconds(0.6);

    SDL_Surface* foto = pantalla.guardar("infinito_pickups.png");
    ASSERT_NE(foto, nullptr);
    // The sample lies between the two rows of pickups and between the middle columns, at x 0 and
    // height 5.8, so it shows plain backdrop.
    const Pixel fondo = En(foto, pantalla.enPantalla(centro + eng::Vec3{0, 5.8f, 1}));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.plantilla);
        // The strongest difference from the backdrop around the pickup's centre.
        int diferencia = 0;
        const eng::Vec2 en = pantalla.enPantalla(centro + k.donde);
        // 25 samples in a square from -6 to 6 pixels, since the exact centre of a drawing may be
        // empty or close to the backdrop in colour. The three channel differences are added, so
        // the scale runs from 0 to 765 and the pickup must pass 200.
        for (int dx = -6; dx <= 6; dx += 3)
            for (int dy = -6; dy <= 6; dy += 3) {
                const Pixel p = En(foto, en + eng::Vec2{float(dx), float(dy)});
                diferencia = std::max(diferencia, std::abs(p.r - fondo.r) + std::abs(p.g - fondo.g) + std::abs(p.b - fondo.b));
            }
        EXPECT_GT(diferencia, 200) << pantalla.archivo();
    }
    for (const char* icono : {"IconoEscudo", "IconoRebotesX2", "IconoCoinX2", "Icono trapasar pilar"})
        EXPECT_TRUE(c.activo(std::string("Canvas/HUD/Iconos/") + icono)) << icono;
}

// ---------------------------------------------------------------- shield pieces

TEST(RunPickups, ShieldPiecesGoWhenTheirParticlesMeetAnEnemyOrAnEnemyShot) {
    for (const char* etiqueta : {"Enemigo", "DisparoEnemigo", "Puya"}) {
        SCOPED_TRACE(etiqueta);
        Carrera c;
        Colgar(c, kAparte);
        c.h().frames(2);
        eng::Ref<eng::Object> pickup(&Poner(c, "ElementoEscudo", kAparte + eng::Vec3{0, 6, 0}));
        c.h().frames(1);
        // Something in the pieces' way, on the enemies' layer.
        eng::Object& enemigo = c.h().world().createObject("Enemigo");
        enemigo.setTag(etiqueta);
        enemigo.setLayer(c.h().world().assets().layerIndex("Enemigos"));
        enemigo.transform().setPosition(kAparte + eng::Vec3{1.2f, 6, 0});
        // A tall, narrow box standing 1.2 units to the right of the pickup, so that pieces flying
        // off at different angles to that side still meet it.
        enemigo.addComponent<eng::BoxCollider>().size = {0.6f, 3};
        c.h().frames(1);
        // Called directly, so the character, hanging 6 units below, takes no part in breaking the
        // pickup. The pickup goes and an object named EscudoPiezas takes its place.
        pickup->getComponent<Escudo>()->DestruirYDisparar();
        c.h().frames(1);
        EXPECT_FALSE(pickup);
        eng::Ref<eng::Object> piezas(c.h().world().find("EscudoPiezas"));
        ASSERT_TRUE(piezas);
        c.h().seconds(1);
        // Puya is the counter-example: its pieces must still exist after a second. That also shows
        // that they last longer than that by themselves, so their absence in the other two cases
        // comes from the contact.
        EXPECT_EQ(!piezas, std::string(etiqueta) != "Puya");
    }
}
