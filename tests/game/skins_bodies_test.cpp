// The eleven character bodies of the run scenes: the selected one climbs, the
// camera, walls and reload hub follow it, and the stored choice is kept safe.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/player/CamaraFollow.h"
#include "game/skins/Personajes.h"
#include "game/state/CargarDatosManager.h"
#include "support/CarreraInfinito.h"
#include "support/FixtureAssets.h"

namespace {

// The order is a rule: a body's position plus one is its stored skin id, so index 3,
// "JugadorPoke", is id 4 and index 6, "JugadorConejo", is id 7. The tests look bodies up with
// kCuerpos[id - 1], so a reordered entry would be checked against another skin's id.
const std::vector<std::string> kCuerpos = {
    "Jugador",          "JugadorMarceano", "JugadorPlaya",    "JugadorPoke",      "JugadorPollo",      "JugadorSharingamItachi",
    "JugadorConejo",    "JugadorBolon",    "JugadorByakugan", "JugadorNinjaRojo", "JugadorNarutoSabio"};

// Sets ten ownership flags for eleven bodies: "Jugador" has none here, because the tests expect
// skin 1 to be usable without one.
void PoseerTodas(PlayerData& d) {
    d.MarceanoData = d.PlayaData = d.PokeData = d.PolloData = d.SharingamItachiData = d.ConejoPlayerData = d.BolonData =
        d.ByakuganData = d.NinjaRojoData = d.NarutoSabioData = 1;
}

// The result keeps the order of kCuerpos and lists each active body, so comparing it with a
// one-element vector checks both that the wanted body is on and that the other ten are off.
std::vector<std::string> Activos(eng::Harness& h) {
    std::vector<std::string> out;
    for (auto& n : kCuerpos)
        if (h.object(n).activeSelf()) out.push_back(n);
    return out;
}

}  // namespace

TEST(SkinBodies, EachSelectedSkinIsTheOneBodyThatClimbsAndEverythingFollowsIt) {
    for (int id = 1; id <= 11; ++id) {
        SCOPED_TRACE(kCuerpos[id - 1]);
        Carrera c(1, [id](PlayerData& d) {
            PoseerTodas(d);
            eng::platform().prefs->SetInt("SkinSeleccionada", id);
        });
        eng::Harness& h = c.h();
        const std::string cuerpo = kCuerpos[id - 1];
        EXPECT_EQ(Activos(h), std::vector<std::string>{cuerpo});
        EXPECT_EQ(h.platform().prefs().GetInt("SkinSeleccionada"), id);
        // The setup above writes only SkinSeleccionada, so this checks that the ability key is
        // brought into line with the chosen id.
        EXPECT_EQ(h.platform().prefs().GetInt("Habilidad"), id);

        // Lifted high above the stack, the camera and both walls climb after it.
        eng::Object& o = h.object(cuerpo);
        o.transform().setPosition({0, 40, 0});
        // Clearing the velocity stops earlier movement from carrying over into the lifted
        // position. The height is read after one frame, before the 0.3 s in which the body may
        // fall.
        o.getComponent<eng::Rigidbody>()->setVelocity({0, 0});
        h.frames(1);
        const float y = o.transform().position().y;
        h.seconds(0.3);
        // The limits lie well under the height of 40 to leave room for the fall and for followers
        // that lag behind the body.
        EXPECT_GT(h.object("Main Camera").transform().position().y, 30.0f);
        EXPECT_GT(h.object("ParedIzq").transform().position().y, 25.0f);
        EXPECT_GT(h.object("ParedDer").transform().position().y, 25.0f);
        EXPECT_GT(y, 35.0f);

        // The hub reloads the live body, never a hidden one.
        PlayerData::Instance().corazones = 7;
        // The 7 is saved before the hub is called, so the record in memory and the stored one
        // agree whichever of them the hub reads.
        PlayerData::Instance().SaveData();
        h.component<CargarDatosManager>("CargarDatosManager").CargarDatos();
        EXPECT_EQ(o.getComponent<Player>()->Corazones, 7);
    }
}

TEST(SkinBodies, AStoredChoiceThatIsUnownedOrOutOfRangeFallsBackToSkinOne) {
    struct Caso {
        const char* nombre;
        // An empty optional means the key is not written at all, which is a different case from a
        // stored 0.
        std::optional<int> guardada;
        bool poseida;
        std::string cuerpo;
        // Expected in both keys afterwards, so a fallback has to be written back and not only
        // shown.
        int despues;
    };
    // The out-of-range rows own every skin, so only the range can cause their fallback. The two
    // Poke rows store the same 4 and differ only in ownership: unowned ends at 1, owned stays at
    // 4.
    const Caso casos[] = {
        {"sin clave", std::nullopt, false, "Jugador", 1},
        {"cero", 0, true, "Jugador", 1},
        {"negativa", -3, true, "Jugador", 1},
        {"sobre once", 99, true, "Jugador", 1},
        {"Poke sin comprar (un prefs.json editado)", 4, false, "Jugador", 1},
        {"Poke comprado", 4, true, "JugadorPoke", 4},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Carrera c(1, [&](PlayerData& d) {
            if (k.poseida) PoseerTodas(d);
            if (k.guardada) eng::platform().prefs->SetInt("SkinSeleccionada", *k.guardada);
        });
        EXPECT_EQ(Activos(c.h()), std::vector<std::string>{k.cuerpo});
        EXPECT_EQ(c.h().platform().prefs().GetInt("SkinSeleccionada"), k.despues);
        EXPECT_EQ(c.h().platform().prefs().GetInt("Habilidad"), k.despues);
    }
}

TEST(SkinBodies, AStrayButtonForAnUnownedSkinPutsSkinOneOn) {
    Carrera c(1, [](PlayerData& d) { d.PlayaData = 1; });
    auto& cat = c.h().component<Personajes>("Personajes");
    cat.Skins(3);
    EXPECT_EQ(Activos(c.h()), std::vector<std::string>{"JugadorPlaya"});
    cat.Skins(7);  // Conejo, not owned
    EXPECT_EQ(Activos(c.h()), std::vector<std::string>{"Jugador"});
    EXPECT_EQ(c.h().platform().prefs().GetInt("SkinSeleccionada"), 1);
}

TEST(SkinBodies, AScenesWithFewerBodiesShowsSkinOneAndKeepsThePlayersChoice) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", R"({"objects": [
        {"name": "Personajes", "components": [{"type": "Personajes", "skinPrefabs": ["A", "B"],
                                               "SkinHabilidades": ["A", "B"]}]},
        {"name": "A", "active": false}, {"name": "B", "active": false}]})"}});
    eng::Harness h({.assets = fx.root});
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    d.Load();
    d.ConejoPlayerData = 1;
    d.SaveData();
    // Skin 7 is owned, but its index 6 lies past the two prefabs of this scene. That is why the
    // keys must still read 7 at the end, while an unowned choice is overwritten with 1.
    h.platform().prefs().SetInt("SkinSeleccionada", 7);
    h.platform().prefs().SetInt("Habilidad", 7);
    h.loadScene("S");
    h.frames(2);
    EXPECT_TRUE(h.object("A").activeSelf());
    EXPECT_FALSE(h.object("B").activeSelf());
    EXPECT_EQ(h.platform().prefs().GetInt("SkinSeleccionada"), 7);
    EXPECT_EQ(h.platform().prefs().GetInt("Habilidad"), 7);
    PlayerData::ResetInstanceForTests();
}
