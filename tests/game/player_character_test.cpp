// The character: its record copies, per-frame work, jump, and pillar counting,
// through real bodies falling onto real pillars.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/Pilarfuerza.h"
#include "support/FixtureAssets.h"

namespace {

// Fixture passes this as the project settings. The tests load their scene by name, so the empty
// build list is enough.
const char* kProyecto = R"({"buildList": [], "layers": ["Default", "Player"]})";

// The character alone, dropped from `y` above whatever the test adds.
std::string escena(const std::string& camposPlayer, const std::string& objetos = "", float y = 1.5f,
                   float gravedad = 1) {
    // camposPlayer is a bare JSON fragment with no leading comma. The comma is added here when the
    // fragment has text, so an empty string still gives valid JSON: `"CantidadSaltos": 2` becomes
    // `{"type": "Player", "CantidadSaltos": 2}`.
    std::string player = R"({"type": "Player")" + (camposPlayer.empty() ? "" : ", " + camposPlayer) + "}";
    // objetos holds whole objects, already separated by commas but with none at either end. No
    // mass is set on the body, and the jump test counts on it being 1 when it turns an impulse
    // into a speed.
    return R"({"objects": [
        {"name": "Jugador", "tag": "Player", "position": [0, )" + std::to_string(y) + R"(], "components": [
            {"type": "Rigidbody", "gravityScale": )" + std::to_string(gravedad) + R"(, "freezeRotation": true},
            {"type": "CircleCollider", "radius": 0.5},
            {"type": "SpriteRenderer", "shape": "circle"},
            )" + player + "]}" + (objetos.empty() ? "" : ", " + objetos) + "]}";
}

// One pillar at height 0, below the character's default start at 1.5. conFuerza decides whether it
// carries a Pilarfuerza component; without one a landing still refills the jumps and recolours the
// pillar, but adds nothing to the bounce count.
std::string pilar(const std::string& nombre, const std::string& tag, bool conFuerza, float x = 0) {
    return R"({"name": ")" + nombre + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) +
           R"(, 0], "components": [{"type": "BoxCollider", "size": [3, 0.5]}, {"type": "SpriteRenderer"})" +
           (conFuerza ? R"(, {"type": "Pilarfuerza"})" : "") + "]}";
}

// A record on disk as a previous run left it.
void registro(const std::function<void(PlayerData&)>& poner) {
    // Needs a live Harness, whose file system receives the write, and must run before loadScene,
    // because the character takes its values from the record while it is being created. Loading
    // before `poner` leaves the fields a test does not mention at their loaded values.
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    d.Load();
    poner(d);
    d.SaveData();
}

// Declaration order matters: h is built from fx.root, so fx has to come first, and destruction in
// reverse order ends the harness before its assets go. The destructor body runs before either, so
// the log can still be read there.
struct Fixture {
    FixtureAssets fx;
    eng::Harness h;
    // `extra` adds further files beside the scene, such as an object template. `frame` is the
    // length of one harness frame in seconds, changed by the frame rate test.
    explicit Fixture(const std::string& scene, std::map<std::string, std::string> extra = {},
                     double frame = eng::Harness::kFrame)
        : fx(withScene(scene, std::move(extra)), kProyecto), h({.assets = fx.root, .frameSeconds = frame}) {}
    // Static because it runs inside the initializer list, before any member exists. An entry
    // already stored under scenes/S.json would be replaced.
    static std::map<std::string, std::string> withScene(const std::string& s, std::map<std::string, std::string> m) {
        m["scenes/S.json"] = s;
        return m;
    }
    // A step that threw would pass most checks by doing nothing; none may.
    ~Fixture() { EXPECT_EQ(h.log().texts(eng::log::Level::Error), std::vector<std::string>{}); }
    Player& player() { return h.component<Player>("Jugador"); }
};

// Both colours are checked with EXPECT_EQ and no tolerance at the call, so the components are
// written to full float precision.
constexpr eng::Color kRojo{1, 0, 0, 1};
constexpr eng::Color kAmarillo{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

// ---------------------------------------------------------------- record and start-up

TEST(PlayerCharacter, ARunStartsWithAtLeastOneHeartAndSavesOnlyWhenItAddedSome) {
    // `guardados` is the heart count on disk before the run, `esperados` the count after creation,
    // and `guarda` tells whether creation wrote to disk.
    struct Caso {
        int guardados;
        int esperados;
        bool guarda;
    };
    // The expected values fit three hearts being added to a count of zero or less: -2 + 3 = 1 and
    // 0 + 3 = 3. A count of 4 is left as it is, so there is nothing to save.
    for (Caso c : {Caso{-2, 1, true}, Caso{0, 3, true}, Caso{4, 4, false}}) {
        SCOPED_TRACE(c.guardados);
        Fixture f(escena(""));
        registro([&](PlayerData& d) { d.corazones = c.guardados; });
        // Taken after registro, whose own SaveData also writes, so that any growth seen later
        // comes from loading the scene.
        size_t escriturasAntes = f.h.platform().fs().writes().size();
        f.h.loadScene("S");
        EXPECT_EQ(f.player().Corazones, c.esperados);
        // Loading again replaces the values in memory, so the next check sees what reached the
        // disk and not what the character left in the shared instance.
        PlayerData::Instance().Load();
        EXPECT_EQ(PlayerData::Instance().corazones, c.esperados);
        EXPECT_EQ(f.h.platform().fs().writes().size() > escriturasAntes, c.guarda);
    }
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerCharacter, LevelZeroBecomesOneAtTheRunsFirstSaveNotBefore) {
    Fixture f(escena(""));
    // Zero hearts force the save at creation, which gives the test an early write in which to look
    // at the level.
    registro([](PlayerData& d) { d.corazones = 0; });
    f.h.loadScene("S");  // creation saves the new hearts: level still 0 then
    PlayerData::Instance().Load();
    EXPECT_EQ(PlayerData::Instance().NivelPlayerData, 0);
    // After a frame the component reports level 1. GuardarDatos then carries that value to disk,
    // where the earlier read still found 0.
    f.h.frames(1);
    EXPECT_EQ(f.player().NivelPlayer, 1);
    f.player().GuardarDatos();
    PlayerData::Instance().Load();
    EXPECT_EQ(PlayerData::Instance().NivelPlayerData, 1);
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerCharacter, TheCreationSaveComesBeforeTheHubIsKnownLaterSavesReloadThroughIt) {
    // Gravity is 0, so the character never falls and the log counts below depend on creation, the
    // frame and the explicit save alone.
    Fixture f(escena("", R"({"name": "Hub", "components": [{"type": "CargarDatosManager"}]})", 1.5f, 0));
    registro([](PlayerData& d) { d.corazones = 0; });
    f.h.loadScene("S");
    EXPECT_EQ(f.h.log().count("CargarDatosManager: Iniciando carga de datos"), 0u);
    f.h.frames(1);  // the hub's own first-frame reload
    EXPECT_EQ(f.h.log().count("CargarDatosManager: Iniciando carga de datos"), 1u);
    // The save now goes through the hub, which logs one more reload: the count moves from 1 to 2.
    // The creation save left it at 0.
    f.player().GuardarDatos();
    EXPECT_EQ(f.h.log().count("CargarDatosManager: Iniciando carga de datos"), 2u);
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerCharacter, EveryFrameShowsCountersPublishesExperienceAndListsStars) {
    // The three text fields refer to their labels by object name. E3 carries the star tag but is
    // inactive, so the list is expected to hold two entries and not three.
    Fixture f(escena(R"("Coratext": "Corazones", "Rebotetext": "Rebotes", "CoinTextPanel": "Monedas")",
                     R"({"name": "Corazones", "components": [{"type": "Text"}]},
                        {"name": "Rebotes", "components": [{"type": "Text"}]},
                        {"name": "Monedas", "components": [{"type": "Text"}]},
                        {"name": "E1", "tag": "Estrella"}, {"name": "E2", "tag": "Estrella"},
                        {"name": "E3", "tag": "Estrella", "active": false})",
                     1.5f, 0));
    // The counters cover the three display forms: 999 is printed whole, 1500 becomes "1.5k" and
    // 2500000 becomes "2.5 m", with a space before the m. The two experience fields differ on
    // purpose, 4 and 7, so the published preference shows which one was used.
    registro([](PlayerData& d) {
        d.corazones = 999;
        d.ReboteEventosData = 1500;
        d.CoinPanelData = 2500000;
        d.ExperienciaData = 4;
        d.ExperienciaObtenidaData = 7;
    });
    f.h.loadScene("S");
    f.h.frames(1);
    EXPECT_EQ(f.h.text("Corazones"), "999");
    EXPECT_EQ(f.h.text("Rebotes"), "1.5k");
    EXPECT_EQ(f.h.text("Monedas"), "2.5 m");
    // The default of -1 is returned when the key is missing, so a 7 here proves that the key was
    // written.
    EXPECT_EQ(f.h.platform().prefs().GetInt("ExperienciaPanel", -1), 7);
    EXPECT_EQ(f.player().EstrellasMap.size(), 2u);

    // With both active stars gone and E3 still inactive, the list must shrink to empty. The frames
    // after this are needed because the list is refreshed by per-frame work, not by the destroy
    // call.
    f.h.world().destroy(f.h.object("E1"));
    f.h.world().destroy(f.h.object("E2"));
    f.h.frames(2);
    EXPECT_TRUE(f.player().EstrellasMap.empty());
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerCharacter, NoExperienceToShowLeavesThePreferenceAlone) {
    Fixture f(escena("", "", 1.5f, 0));
    // ExperienciaData stays at 0 while the obtained amount holds 7. Code that published the 7
    // without looking at ExperienciaData would create the key and fail the check below.
    registro([](PlayerData& d) {
        d.corazones = 1;
        d.ExperienciaObtenidaData = 7;
    });
    f.h.loadScene("S");
    f.h.frames(3);
    EXPECT_FALSE(f.h.platform().prefs().HasKey("ExperienciaPanel"));
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerCharacter, AirEffectIsAChildThatPlaysOnlyAboveTheHoldSpeed) {
    // The "AirePrefbs" value matches the template's file name. The template has playOnAwake off,
    // so when the particles are found playing, the character must have started them.
    Fixture f(escena(R"("AirePrefbs": "Aire", "VelocidadHold": 3)", "", 1.5f, 0),
              {{"templates/Aire.json",
                R"({"name": "Aire", "components": [{"type": "ParticleSystem", "playOnAwake": false}]})"}});
    registro([](PlayerData& d) { d.corazones = 1; });
    f.h.loadScene("S");
    f.h.frames(1);
    Player& p = f.player();
    // An ASSERT, since the following lines dereference the effect.
    ASSERT_TRUE(p.Aire);
    EXPECT_EQ(&p.Aire->object().transform().parent()->object(), &f.h.object("Jugador"));
    EXPECT_NEAR(p.Aire->object().transform().localPosition().y, -4.171f, 1e-5f);
    EXPECT_TRUE(p.Aire->worldSpace);

    // With no gravity the speed stays where the test puts it: 5 is above the hold speed of 3 and
    // starts the effect, and the 2 set further down is below it and stops it.
    p.rb->setVelocity({0, 5});
    f.h.frames(5);
    EXPECT_TRUE(p.Aire->isPlaying());
    p.rb->setVelocity({0, 2});
    f.h.frames(5);
    EXPECT_FALSE(p.Aire->isPlaying());
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerCharacter, AirEffectHoldsSteadyAtASteadySpeedAtEveryFrameRate) {
    struct Caso {
        double fps;
        float velocidad;
        bool suena;
    };
    // The scenes' hold speed is 12; a climb at 20 units a second is well above it, one at 8 below.
    const Caso casos[] = {{30, 20, true}, {60, 20, true}, {144, 20, true}, {30, 8, false}, {144, 8, false}};
    for (const Caso& c : casos) {
        // The frame length is 1/fps. The waits are given in seconds and not in frames, so the runs
        // cover the same stretch of game time whatever the rate.
        Fixture f(escena(R"("AirePrefbs": "Aire", "VelocidadHold": 12)", "", 1.5f, 0),
                  {{"templates/Aire.json",
                    R"({"name": "Aire", "components": [{"type": "ParticleSystem", "playOnAwake": false}]})"}},
                  1.0 / c.fps);
        registro([](PlayerData& d) { d.corazones = 1; });
        f.h.loadScene("S");
        f.h.seconds(0.1);
        Player& p = f.player();
        p.rb->setVelocity({0, c.velocidad});
        f.h.seconds(0.1);  // a step or two to reach the speed
        // Both counters are needed. `cambios` alone would accept an effect that sits steadily in
        // the wrong state, so `sonando` must also equal the number of frames, or 0.
        int cambios = 0, sonando = 0, frames = 0;
        bool antes = p.Aire->isPlaying();
        // Half a second of frames: 15 at 30 fps, 30 at 60 and 72 at 144.
        for (; frames < static_cast<int>(c.fps / 2); ++frames) {
            f.h.frames(1);
            const bool ahora = p.Aire->isPlaying();
            cambios += ahora != antes;
            sonando += ahora;
            antes = ahora;
        }
        EXPECT_EQ(cambios, 0) << c.fps << " fps at " << c.velocidad << " u/s";
        EXPECT_EQ(sonando, c.suena ? frames : 0) << c.fps << " fps at " << c.velocidad << " u/s";
        PlayerData::ResetInstanceForTests();
    }
}

// ---------------------------------------------------------------- jump

TEST(PlayerCharacter, JumpNeedsAPillarContactAndUsesTheWholeAllowance) {
    // The allowance (2) and the jump force (3) differ, so the two cannot be mistaken for each
    // other in the checks below.
    Fixture f(escena(R"("CantidadSaltos": 2, "FuerzaSalto": 3)", pilar("Pilar", "Pilar", false)));
    registro([](PlayerData& d) { d.corazones = 1; });
    f.h.loadScene("S");
    f.h.frames(1);
    Player& p = f.player();
    // The character is already falling, so its speed is recorded and compared instead of being
    // assumed to be zero.
    float antes = p.rb->velocity().y;
    p.Salto();
    EXPECT_EQ(p.rb->velocity().y, antes);  // no allowance yet

    ASSERT_TRUE(f.h.runUntil([&] { return p.contadorSalto == 2; }, 3));
    // This speed tells a replaced velocity from an added one. Clearing first gives (0, 3); adding
    // the impulse to the fall would give (1, -1).
    p.rb->setVelocity({1, -4});
    p.Salto();
    // One jump spends both units, 2 to 0, so the second Salto below finds no allowance and leaves
    // the body still.
    EXPECT_EQ(p.contadorSalto, 0);
    EXPECT_NEAR(p.rb->velocity().x, 0.0f, 1e-4f);  // velocity cleared, then the impulse on mass 1
    EXPECT_NEAR(p.rb->velocity().y, 3.0f, 1e-4f);
    p.rb->setVelocity({0, 0});
    p.Salto();
    EXPECT_EQ(p.rb->velocity().y, 0.0f);
    PlayerData::ResetInstanceForTests();
}

// ---------------------------------------------------------------- pillars

TEST(PlayerPillars, ATouchedPillarCountsOnceButRefillsAndRecoloursEveryTime) {
    Fixture f(escena(R"("CantidadSaltos": 2)", pilar("Pilar", "Pilar", true)));
    registro([](PlayerData& d) { d.corazones = 1; });
    f.h.loadScene("S");
    Player& p = f.player();
    auto& sprite = f.h.component<eng::SpriteRenderer>("Pilar");

    ASSERT_TRUE(f.h.runUntil([&] { return p.contadorSalto == 2; }, 3));
    EXPECT_EQ(p.RebotesEventos, 1);
    EXPECT_TRUE(f.h.component<Pilarfuerza>("Pilar").tocada);
    EXPECT_EQ(sprite.color, kRojo);

    // The pillar throws the character up; the second landing is a fresh contact.
    p.contadorSalto = 0;
    // Counter and colour are both put back by hand so that the second landing has something
    // visible to restore. The bounce count is left alone, because it must stay at 1 for a pillar
    // already touched.
    sprite.color = eng::Color::white();
    f.h.frames(5);
    ASSERT_TRUE(f.h.runUntil([&] { return p.contadorSalto == 2; }, 4));
    EXPECT_EQ(p.RebotesEventos, 1);
    EXPECT_EQ(sprite.color, kRojo);
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerPillars, WhatCountsAndWhatBecomesTheRevivePoint) {
    struct Caso {
        const char* nombre;
        const char* tag;
        bool conFuerza;
        bool esPilarRojo;
        int cuenta;
        eng::Color color;
        bool reaparece;
    };
    // The last three rows depart from the first in one respect: no Pilarfuerza, being named as the
    // character's PilarRojo, or the other tag. The colour follows the tag even where nothing is
    // counted, while the revive point is set in the first row alone: the yellow pillar counts but
    // is no place to return to.
    const Caso casos[] = {
        {"ordinario", "Pilar", true, false, 1, kRojo, true},
        {"sin Pilarfuerza", "Pilar", false, false, 0, kRojo, false},
        {"PilarRojo", "Pilar", true, true, 0, kRojo, false},
        {"amarillo", "Pilar2", true, false, 1, kAmarillo, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Fixture f(escena(c.esPilarRojo ? R"("PilarRojo": "Pilar")" : "", pilar("Pilar", c.tag, c.conFuerza)));
        registro([](PlayerData& d) { d.corazones = 1; });
        f.h.loadScene("S");
        Player& p = f.player();
        // Waits on the jump refill and not on the bounce count, because two of the rows never
        // count. The scene sets no CantidadSaltos, so a refill here means 1.
        ASSERT_TRUE(f.h.runUntil([&] { return p.contadorSalto == 1; }, 3));
        EXPECT_EQ(p.RebotesEventos, c.cuenta);
        EXPECT_EQ(f.h.component<eng::SpriteRenderer>("Pilar").color, c.color);
        // Compares addresses, so an unset revive point gives false as well.
        EXPECT_EQ(p.PilarReaparecer.tryGet() == &f.h.object("Pilar"), c.reaparece);
    }
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerPillars, FreshPillarCountWithMultipliersAndTheFiftyBounceExperience) {
    // `sinBancar` is the bounce count already in the record, `cuenta` the count after one landing,
    // and `marca` the count at which experience was last granted.
    struct Caso {
        const char* nombre;
        int sinBancar;
        bool x2, x4;
        int cuenta;
        int experiencia;
        int marca;
    };
    // A landing adds 1, 2 with x2 or 4 with x4; with both on, 4 wins, so 10 becomes 14 and not 16.
    // Experience comes once the count is at least 50 past the last mark: 49 + 1 = 50 grants, and
    // 48 + 4 = 52 also grants although it jumps over 50. The mark takes the real count, 52, not
    // 50. It starts at 0, so a stored 60 grants at 61.
    const Caso casos[] = {
        {"simple", 0, false, false, 1, 0, 0},
        {"doble", 10, true, false, 12, 0, 0},
        {"cuadruple gana a doble", 10, true, true, 14, 0, 0},
        {"llega justo a 50", 49, false, false, 50, 1, 50},
        {"cuadruple desde 48", 48, false, true, 52, 1, 52},
        {"60 sin bancar de otra partida", 60, false, false, 61, 1, 61},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Fixture f(escena("", pilar("Pilar", "Pilar", true)));
        registro([&](PlayerData& d) {
            d.corazones = 1;
            d.ReboteEventosData = c.sinBancar;
        });
        f.h.loadScene("S");
        Player& p = f.player();
        p.Rebotesx2Bool = c.x2;
        p.ReboteX4 = c.x4;
        // Waits for a change from the stored count, since most rows do not start at zero.
        ASSERT_TRUE(f.h.runUntil([&] { return p.RebotesEventos != c.sinBancar; }, 3));
        EXPECT_EQ(p.RebotesEventos, c.cuenta);
        EXPECT_EQ(p.ultimoReboteConExperiencia, c.marca);
        EXPECT_EQ(p.Experiencia, c.experiencia);
        PlayerData::Instance().Load();
        // A grant saves the count with it; a plain count waits for the next save.
        EXPECT_EQ(PlayerData::Instance().ReboteEventosData, c.experiencia ? c.cuenta : c.sinBancar);
        EXPECT_EQ(PlayerData::Instance().ExperienciaData, c.experiencia);
    }
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerPillars, YellowPillarMagnetBurstNeedsBothUpgradesAndTheShield) {
    // `radio` is DistanciaVista just after the contact and `radioDespues` its value 10.1 seconds
    // later.
    struct Caso {
        const char* nombre;
        int nivelCoin;
        bool atraviesa;  // the character's collider is a trigger
        float radio;
        float radioDespues;
    };
    // A solid landing raises the radius to 875 at once, and it later drops to 500. Passing through
    // leaves 5 at the contact but ends at 500 too. With coin level 4 the radius stays at 5
    // throughout, so level 5 is what separates the first row from the last.
    const Caso casos[] = {
        {"contacto solido", 5, false, 875, 500},
        {"atravesando", 5, true, 5, 500},
        {"ventaja de monedas 4", 4, false, 5, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Fixture f(escena("", pilar("Pilar", "Pilar2", true), 2.5f));
        registro([&](PlayerData& d) {
            d.corazones = 1;
            d.NivelCoinVentajaData = c.nivelCoin;
            d.NivelEscudoData = 4;
        });
        f.h.loadScene("S");
        f.h.frames(1);
        Player& p = f.player();
        p.EscudoActivo = true;  // the first frame clears it; the shield pickup would set it
        // Done after loading and before the contact. A trigger collider falls through the pillar,
        // yet it still refills the jump, so the same wait works for both kinds of contact.
        if (c.atraviesa) f.h.component<eng::CircleCollider>("Jugador").setTrigger(true);
        ASSERT_TRUE(f.h.runUntil([&] { return p.contadorSalto == 1; }, 3));
        EXPECT_EQ(p.DistanciaVista, c.radio);
        f.h.seconds(10.1);
        EXPECT_EQ(p.DistanciaVista, c.radioDespues);
    }
    PlayerData::ResetInstanceForTests();
}
