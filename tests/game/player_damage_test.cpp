// Hits, knock-back, blink, death, the fall limit, revive and the experience ladder.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "support/FixtureAssets.h"

namespace {

// "Player" is not layer 0, so a revive that forgets it shows.
const char* kProyecto = R"({"buildList": [], "layers": ["Default", "Pilares", "Player"]})";
// Position of "Player" in the layer list above, counted from 0. Reordering that list means
// changing this too.
constexpr int kCapaPlayer = 2;

// The character floating at the origin (no gravity), a loss panel and a child of its own.
std::string escena(const std::string& objetos = "", float gravedad = 0, float y = 0) {
    // The Player fields name other objects of the scene, so those names must match the entries
    // below them. PanelPerdida starts inactive so that its appearance at death can be seen, and
    // Sombra exists to show whether a revive also sets the layer of children.
    return R"({"objects": [
        {"name": "Jugador", "tag": "Player", "position": [0, )" + std::to_string(y) + R"(], "components": [
            {"type": "Rigidbody", "gravityScale": )" + std::to_string(gravedad) + R"(, "freezeRotation": true},
            {"type": "CircleCollider", "radius": 0.5},
            {"type": "SpriteRenderer", "shape": "circle"},
            {"type": "Player", "FuerzaEmpuje": 2, "PanelPerdida": "PanelPerdida", "PlayerTransform": "Jugador",
             "escudo": "Escudo", "IconoEscudo": "IconoEscudo"}],
         "children": [{"name": "Sombra"}]},
        {"name": "PanelPerdida", "active": false},
        {"name": "Escudo", "components": [{"type": "ParticleSystem"}]},
        {"name": "IconoEscudo"})" +
           (objetos.empty() ? "" : ", " + objetos) + "]}";
}

// Call it once the harness exists and before loadScene, because the character reads the record
// while the scene is being created. The reset keeps an earlier test's values out of this one.
void registro(const std::function<void(PlayerData&)>& poner) {
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    d.Load();
    poner(d);
    d.SaveData();
}

// Reads the file again, which overwrites the shared PlayerData in memory. Values changed there but
// not yet saved are lost, so use it for checking and not in the middle of preparing a record.
int corazonesEnDisco() {
    PlayerData::Instance().Load();
    return PlayerData::Instance().corazones;
}

// fx must stay ahead of h, which is built from its root path.
struct Fixture {
    FixtureAssets fx;
    eng::Harness h;
    explicit Fixture(const std::string& scene) : fx({{"scenes/S.json", scene}}, kProyecto), h({.assets = fx.root}) {}
    // A step that threw would pass most checks by doing nothing; none may.
    ~Fixture() { EXPECT_EQ(h.log().texts(eng::log::Level::Error), std::vector<std::string>{}); }
    Player& player() { return h.component<Player>("Jugador"); }
};

}  // namespace

TEST(PlayerDamage, AHitCostsOneHeartPushesAwayFromTheAttackAndBlinks) {
    struct Caso {
        eng::Vec2 ataque;
        eng::Vec2 velocidad;  // FuerzaEmpuje 2 on mass 1
    };
    // The character stands at the origin and is pushed along the direction from the attack to
    // itself, scaled to length 2. From (-1, -1) that is (1, 1) normalised and doubled, about 1.414
    // on both axes. An attack from (3, 0) gives (-2, 0): distance does not change the strength.
    const Caso casos[] = {
        {{-1, -1}, {1.41421356f, 1.41421356f}},
        {{3, 0}, {-2, 0}},
        {{0.000005f, 0}, {0, 0}},  // closer than 0.00001: no direction, no push
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ataque.x);
        Fixture f(escena());
        registro([](PlayerData& d) { d.corazones = 3; });
        f.h.loadScene("S");
        f.h.frames(1);
        Player& p = f.player();
        auto& sprite = f.h.component<eng::SpriteRenderer>("Jugador");

        // The first argument is 7, yet the count falls from 3 to 2: the size of the hit does not
        // decide the cost. No frame runs before the checks, so the save, the push and the first
        // hidden phase of the blink must all happen inside the call.
        p.DaÑo(7, c.ataque);
        EXPECT_EQ(p.Corazones, 2);
        EXPECT_EQ(corazonesEnDisco(), 2);
        EXPECT_NEAR(p.rb->velocity().x, c.velocidad.x, 1e-4f);
        EXPECT_NEAR(p.rb->velocity().y, c.velocidad.y, 1e-4f);
        EXPECT_FALSE(sprite.enabled());
        EXPECT_TRUE(f.h.object("Jugador").activeSelf());

        // Half a second in, the blink must still be running. The further 0.6 s reaches 1.1 s, just
        // past its end.
        f.h.seconds(0.5);
        EXPECT_EQ(p.runningRoutines("Parpadeo"), 1u);
        // Seven 0.15 s cycles start before the 1 s end; the last ends at 1.05 s, shown.
        f.h.seconds(0.6);
        EXPECT_EQ(p.runningRoutines("Parpadeo"), 0u);
        EXPECT_TRUE(sprite.enabled());
    }
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerDamage, TheShieldAbsorbsAHitWithoutCostOrSaveAndEndsPassThrough) {
    Fixture f(escena());
    registro([](PlayerData& d) { d.corazones = 3; });
    f.h.loadScene("S");
    f.h.frames(1);
    Player& p = f.player();
    // Set after the first frame, which would clear it. The icon and the trigger collider are
    // prepared by hand as well, so the test can see them being undone.
    p.EscudoActivo = true;
    f.h.object("IconoEscudo").setActive(true);
    auto& circulo = f.h.component<eng::CircleCollider>("Jugador");
    circulo.setTrigger(true);
    // Counted after the record and the scene are in place, so a single extra write by the absorbed
    // hit would show.
    size_t escrituras = f.h.platform().fs().writes().size();

    p.DaÑo(1, {-1, 0});
    EXPECT_EQ(p.Corazones, 3);
    EXPECT_FALSE(p.EscudoActivo);
    EXPECT_FALSE(circulo.isTrigger);
    EXPECT_FALSE(f.h.object("Escudo").activeSelf());
    EXPECT_FALSE(f.h.object("IconoEscudo").activeSelf());
    // The attack comes from the left and would normally push at +2, so a zero here shows that the
    // shield also cancels the knock-back.
    EXPECT_EQ(p.rb->velocity().x, 0.0f);
    EXPECT_EQ(p.runningRoutines("Parpadeo"), 0u);
    EXPECT_EQ(f.h.platform().fs().writes().size(), escrituras);
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerDamage, TheLastHeartEndsTheRunAndFillsTheResultPanel) {
    // Extra starts inactive, so seeing it active after the first hit proves that the panel was
    // filled, and seeing it go inactive after the second proves that it was filled again.
    Fixture f(escena(R"({"name": "Resultado", "components": [{"type": "PanelFinal", "gameObjectsExtra": ["Extra"]}]},
                        {"name": "Extra", "active": false})"));
    registro([](PlayerData& d) { d.corazones = 2; });
    f.h.loadScene("S");
    f.h.frames(1);
    f.player().DaÑo(1, {-1, 0});
    EXPECT_TRUE(f.h.object("Extra").activeSelf());  // hearts left: the panel shows the extras
    f.h.frames(1);
    // This hit comes one frame after the first, while the blink is still running, and still costs
    // a heart: blinking gives no protection.
    f.player().DaÑo(1, {-1, 0});
    EXPECT_FALSE(f.h.object("Extra").activeSelf());
    EXPECT_EQ(f.player().Corazones, 0);
    EXPECT_FALSE(f.h.object("Jugador").activeSelf());
    EXPECT_TRUE(f.h.object("PanelPerdida").activeSelf());
    EXPECT_EQ(corazonesEnDisco(), 0);
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerDamage, TriggerHazardsAndTheFallLimitWithAndWithoutPerderVida) {
    // `corazones` is the count expected from a start of 5, and `perderVidaFalse` says whether
    // PerderVidaFalse is called before the contact.
    struct Caso {
        const char* tag;
        bool perderVidaFalse;
        int corazones;
        bool vivo;
    };
    // The fall limit takes every heart at once, 5 to 0, while the other hazards take one. After
    // PerderVidaFalse the fall limit and the shots cost nothing, but Hoguera still does.
    const Caso casos[] = {
        {"LimiteCaida", false, 0, false},      {"LimiteCaida", true, 5, true},
        {"EnemigoDisparos", false, 4, true},   {"EnemigoDisparos", true, 5, true},
        {"Hoguera", false, 4, true},           {"Hoguera", true, 4, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tag) + (c.perderVidaFalse ? " tras PerderVidaFalse" : ""));
        // The hazard sits at x = 2 and is 1 wide, clear of the character at the origin, so contact
        // begins when the test moves it. Extra starts active here, and its disappearance shows
        // that the panel was filled on death.
        Fixture f(escena(R"({"name": "Peligro", "tag": ")" + std::string(c.tag) + R"(", "position": [2, 0],
            "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1]}]},
            {"name": "Resultado", "components": [{"type": "PanelFinal", "gameObjectsExtra": ["Extra"]}]},
            {"name": "Extra"})"));
        registro([](PlayerData& d) { d.corazones = 5; });
        f.h.loadScene("S");
        f.h.frames(1);
        Player& p = f.player();
        if (c.perderVidaFalse) p.PerderVidaFalse();
        // The character stays inside the hazard for the three frames, since a push of 2 units a
        // second moves it at most 0.1. Losing one heart and not three shows that the charge is
        // made on entering.
        f.h.object("Jugador").transform().setPosition({2, 0, 0});
        f.h.frames(3);
        EXPECT_EQ(p.Corazones, c.corazones);
        EXPECT_EQ(corazonesEnDisco(), c.corazones);
        EXPECT_EQ(f.h.object("Jugador").activeSelf(), c.vivo);
        EXPECT_EQ(f.h.object("PanelPerdida").activeSelf(), !c.vivo);
        EXPECT_EQ(f.h.object("Extra").activeSelf(), c.vivo);  // the result panel was refilled
    }
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerDamage, ReviveAfterAFallReturnsAboveTheLastFreshPillarStill) {
    // Drops onto a pillar (the revive point), is then moved into the fall limit.
    Fixture f(escena(R"({"name": "Pilar", "tag": "Pilar", "position": [4, -3], "components": [
                            {"type": "BoxCollider", "size": [3, 0.5]}, {"type": "SpriteRenderer"},
                            {"type": "Pilarfuerza"}]},
                        {"name": "Limite", "tag": "LimiteCaida", "position": [-20, -20],
                         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4]}]})",
                     1, 0));
    registro([](PlayerData& d) { d.corazones = 2; });
    f.h.loadScene("S");
    Player& p = f.player();
    eng::Object& jugador = f.h.object("Jugador");
    // Moved straight above the pillar after loading; gravity is 1 in this scene, so it drops onto
    // it and records the revive point.
    jugador.transform().setPosition({4, -1.5f, 0});
    ASSERT_TRUE(f.h.runUntil([&] { return p.PilarReaparecer.valid(); }, 3));

    // A move by hand reaches the limit at once and leaves the pillar as the last one recorded.
    jugador.transform().setPosition({-20, -20, 0});
    ASSERT_TRUE(f.h.runUntil([&] { return !jugador.activeSelf(); }, 1));
    EXPECT_EQ(p.Corazones, 0);

    // Emptied so that the refill made by Revivir can be seen.
    p.contadorSalto = 0;
    p.Revivir();
    EXPECT_EQ(p.Corazones, 3);
    EXPECT_EQ(corazonesEnDisco(), 3);
    EXPECT_TRUE(jugador.activeSelf());
    EXPECT_FALSE(f.h.object("PanelPerdida").activeSelf());
    EXPECT_EQ(p.contadorSalto, p.CantidadSaltos);
    // The pillar is at (4, -3) and the character returns one unit above it, at (4, -2). The
    // comparison is exact because no frame has run yet in which it could fall.
    EXPECT_EQ(jugador.transform().position(), (eng::Vec3{4, -2, 0}));
    EXPECT_EQ(p.rb->velocity(), (eng::Vec2{0, 0}));
    EXPECT_EQ(p.rb->angularVelocity(), 0.0f);
    EXPECT_EQ(jugador.layer(), kCapaPlayer);
    EXPECT_EQ(f.h.object("Jugador/Sombra").layer(), kCapaPlayer);
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerDamage, ExperienceLadderRaisesTheThresholdByThreePerLevelAndTellsListeners) {
    // The first three numbers are the starting experience, the threshold and the amount gained.
    // The last three are the experience and threshold afterwards and the number of levels climbed.
    struct Caso {
        int experiencia, umbral, cantidad;
        int experienciaFinal, umbralFinal, niveles;
    };
    // A level subtracts the current threshold and then raises it by 3, repeating while enough is
    // left. For 0/10 +30: 30 - 10 = 20, threshold 13; 20 - 13 = 7, threshold 16; 7 is too little,
    // so two levels. Reaching the threshold exactly is enough: 12 + 1 = 13 leaves 0. With 9 of 10
    // nothing changes but the experience.
    const Caso casos[] = {
        {8, 10, 5, 3, 13, 1},
        {0, 10, 30, 7, 16, 2},
        {0, 10, 9, 9, 10, 0},
        {12, 13, 1, 0, 16, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.experiencia) + "/" + std::to_string(c.umbral) + " +" + std::to_string(c.cantidad));
        Fixture f(escena());
        // The starting amount goes into ExperienciaObtenidaData, the field the run begins from.
        // Level 4 is a value that the first frame leaves alone; a 0 would have become 1.
        registro([&](PlayerData& d) {
            d.corazones = 1;
            d.NivelPlayerData = 4;
            d.ExperienciaObtenidaData = c.experiencia;
            d.ExperienciPorNivelData = c.umbral;
        });
        f.h.loadScene("S");
        f.h.frames(1);
        Player& p = f.player();
        // Collects the arguments of every notification, so the comparison at the end checks how
        // many there were as well as their values.
        std::vector<std::pair<int, int>> avisos;
        p.OnExperienciaCambiada.connect([&](int e, int u) { avisos.emplace_back(e, u); });

        p.AgregarExperiencia(c.cantidad);
        EXPECT_EQ(p.Experiencia, c.experienciaFinal);
        EXPECT_EQ(p.ExperienciPorNivel, c.umbralFinal);
        EXPECT_EQ(p.NivelPlayer, 4 + c.niveles);
        PlayerData::Instance().Load();
        const PlayerData& d = PlayerData::Instance();
        // Both experience fields must end up equal on disk, although the record was prepared with
        // just one of them.
        EXPECT_EQ(d.ExperienciaData, c.experienciaFinal);
        EXPECT_EQ(d.ExperienciaObtenidaData, c.experienciaFinal);
        EXPECT_EQ(d.ExperienciPorNivelData, c.umbralFinal);
        EXPECT_EQ(d.NivelPlayerData, 4 + c.niveles);
        // One call gives one notification carrying the final values, even when two levels were
        // climbed or none.
        EXPECT_EQ(avisos, (std::vector<std::pair<int, int>>{{c.experienciaFinal, c.umbralFinal}}));
    }
    PlayerData::ResetInstanceForTests();
}
