/*
 * Draws pickups many times from a generated run scene and checks which entries of the manager's
 * list get placed, where, and how often nothing is. The scene comes from JSON templates in a
 * fixture folder; the tests build the harness, save a player record, load the scene, run one frame
 * and then call the manager's draw directly. That order matters: the record has to be saved before
 * the load that reads it. Results are read back from the manager's active list or its log. The
 * player record is a shared singleton, so it is reset before each save and after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/MapaManager.h"
#include "support/FixtureAssets.h"

namespace {

using Json = nlohmann::ordered_json;

// A run scene whose pillars are bare objects P0..P22 and whose pickups are E0..E(n-1),
// all of weight 1 unless `pesos` says otherwise. E6 carries a half-transparent sprite.
std::map<std::string, std::string> Escena(const Json& mapa, int entradas = 18, std::vector<float> pesos = {}) {
    std::map<std::string, std::string> files;
    Json plataformas = Json::array();
    for (int i = 0; i < 23; ++i) {
        std::string n = "P" + std::to_string(i);
        files["templates/" + n + ".json"] = Json{{"name", n}}.dump();
        plataformas.push_back(n);
    }
    Json elementos = Json::array();
    for (int i = 0; i < entradas; ++i) {
        std::string n = "E" + std::to_string(i);
        Json t = {{"name", n}};
        if (i == 6) t["components"] = {{{"type", "SpriteRenderer"}, {"color", {1, 0, 0, 0.3}}}};
        files["templates/" + n + ".json"] = t.dump();
        // A short `pesos` covers only the first entries: {1, 1, -5, 1} with 14 entries gives entry
        // 2 a weight of -5 and entries 4 to 13 a weight of 1.
        elementos.push_back({{"Objectos", n}, {"Probabilidad", i < int(pesos.size()) ? pesos[size_t(i)] : 1.0f}});
    }
    Json m = {{"type", "MapaManager"},         {"Plataformas", plataformas}, {"Players", {"Jugador"}},
              {"ElementosObjectos", elementos}, {"PanelGanada", "PanelGanada"}, {"AlturaActualtext", "Altura"},
              {"gameobjectLimiteCaida", "Limite"}, {"spawnY", 0},            {"alturaPlataforma", 3},
              {"TextDeNivelCompletado", "Objetivo"}};
    for (auto& [k, v] : mapa.items()) m[k] = v;
    Json objetos = {
        {{"name", "Camara"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
        {{"name", "Jugador"}, {"tag", "Player"}, {"components", {{{"type", "Player"}}}}},
        {{"name", "Limite"}, {"position", {0, -30}}},
        {{"name", "Altura"}, {"components", {{{"type", "Text"}}}}},
        {{"name", "Objetivo"}, {"components", {{{"type", "Text"}}}}},
        {{"name", "PanelGanada"}},
        {{"name", "Mapa"}, {"components", {m}}},
    };
    files["scenes/Run.json"] = Json{{"objects", objetos}}.dump();
    return files;
}

// What the record owns: the five pickup gates' counts.
struct Propiedad {
    // Brace lists fill these in order, so {1, 1, 0, 1, 1} is a record with everything but the
    // shield.
    int corazon = 1, ninja = 1, escudo = 1, coin = 1, estrella = 1;
};

// Call it between building the harness and loadScene, because the scene starts from the saved
// record. The reset first drops values an earlier case left in the singleton.
void Guardar(const Propiedad& p) {
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    d.PuntoPlayerTutorialData = 3;
    d.corazones = 3;
    d.CorazonVentaja = p.corazon;
    d.NinjaRojoData = p.ninja;
    d.CantidaddEscudoData = p.escudo;
    d.CoinVentajaData = p.coin;
    d.EstrellaVentajaData = p.estrella;
    d.SaveData();
}

// Entry numbers of the pickups `n` draws place.
std::multiset<int> Colocados(MapaManager& m, int n) {
    std::multiset<int> vistos;
    for (int i = 0; i < n; ++i) {
        // A draw may place nothing, and then back() would still be the previous pickup and be
        // counted twice. Only growth of the list counts, so `n` minus the size of the result is
        // the number of empty draws.
        const size_t antes = m.ElementosActivos.size();
        m.GenerarElementos();
        if (m.ElementosActivos.size() > antes) vistos.insert(std::stoi(m.ElementosActivos.back()->name().substr(1)));
    }
    return vistos;
}

class ElementosTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerData::ResetInstanceForTests(); }
};

}  // namespace

// Weights 1, 1 and 2 give running sums 1, 2 and 4. A draw equal to a sum belongs to that entry, so
// 1 picks entry 0 and 2 picks entry 1, while 2.01 goes on to entry 2.
TEST_F(ElementosTest, TheWalkPicksTheFirstEntryWhoseRunningSumReachesTheDraw) {
    FixtureAssets fx(Escena({}, 3, {1, 1, 2}));
    eng::Harness h({.assets = fx.root});
    Guardar({});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");
    const std::pair<float, size_t> casos[] = {{0, 0}, {1, 0}, {1.5f, 1}, {2, 1}, {2.01f, 2}, {4, 2}};
    for (auto [r, entrada] : casos) {
        SCOPED_TRACE(r);
        EXPECT_EQ(m.ElegirElemento(r), entrada);
    }
    // r = 0 picks the first unblocked entry even at weight 0; later, weight 0 wins only on an exact tie.
    m.ElementosObjectos[0].Probabilidad = 0;
    EXPECT_EQ(m.ElegirElemento(0), 0u);
    EXPECT_EQ(m.ElegirElemento(0.5f), 1u);
    // The sums are now 0, 0 and 2, so a draw above 0 passes both leading entries.
    m.ElementosObjectos[1].Probabilidad = 0;
    EXPECT_EQ(m.ElegirElemento(0.01f), 2u);
}

TEST_F(ElementosTest, HeightAndOwnershipGatesDecideWhatIsPlaced) {
    struct Caso {
        const char* nombre;
        Propiedad propiedad;
        Json modo;
        float altura;
        // An entry in neither set is left unchecked, as 15, 16 and 17 are in the first two cases.
        std::set<int> nunca;
        std::set<int> aparecen;
    };
    const std::set<int> todas = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    const std::vector<Caso> casos = {
        {"infinito a 45", {}, {{"NivelInfinitoActivado", true}}, 45, {3, 4, 7, 8, 11, 12},
         {0, 1, 2, 5, 6, 9, 10, 13, 14}},
        {"infinito a 0", {}, {{"NivelInfinitoActivado", true}}, 0, {1, 2, 3, 4, 7, 8, 11, 12}, {0, 5, 6, 9, 10, 13}},
        {"infinito a 300", {}, {{"NivelInfinitoActivado", true}}, 300, {}, todas},
        {"modo nivel a 0: sin compuertas de altura", {}, {{"NivelActivado", true}}, 0, {}, todas},
        {"nada comprado", {0, 0, 0, 0, 0}, {{"NivelInfinitoActivado", true}}, 300, {0, 6, 9, 10, 13},
         {1, 2, 3, 4, 5, 7, 8, 11, 12, 14, 15, 16, 17}},
        {"sin escudo comprado, modo nivel", {1, 1, 0, 1, 1}, {{"NivelActivado", true}}, 0, {9}, {0, 6, 10, 13}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FixtureAssets fx(Escena(c.modo));
        eng::Harness h({.assets = fx.root});
        Guardar(c.propiedad);
        h.loadScene("Run");
        h.frames(1);
        auto& m = h.component<MapaManager>("Mapa");
        // Set by hand, with no frame afterwards in which the manager could replace it with the
        // character's height.
        m.AlturaActual = c.altura;
        // With 18 entries of weight 1, one that is open is missed by all 1500 draws with a chance
        // of about (17/18)^1500, so an absent entry means a closed gate and not bad luck.
        const auto vistos = Colocados(m, 1500);
        for (int n : c.nunca) EXPECT_EQ(vistos.count(n), 0u) << "placed: " << n;
        for (int n : c.aparecen) EXPECT_GT(vistos.count(n), 0u) << "never placed: " << n;
    }
}

TEST_F(ElementosTest, AHeightCrossedDuringTheRunOpensItsEntryAtTheNextDraw) {
    FixtureAssets fx(Escena({{"NivelInfinitoActivado", true}}));
    eng::Harness h({.assets = fx.root});
    Guardar({});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");
    m.AlturaActual = 59.9f;
    m.GenerarElementos();
    // The answer reflects the gates as the last draw left them, hence a draw after each height
    // change. The gate of entry 3 opens at exactly 60, not above it.
    EXPECT_TRUE(m.ElementoEstaBloqueado(3));
    m.AlturaActual = 60;
    m.GenerarElementos();
    EXPECT_FALSE(m.ElementoEstaBloqueado(3));
    // Blocked exactly while below: back under, it is out again.
    m.AlturaActual = 10;
    m.GenerarElementos();
    EXPECT_TRUE(m.ElementoEstaBloqueado(3));
    EXPECT_TRUE(m.ElementoEstaBloqueado(1));
}

TEST_F(ElementosTest, WhileTheShieldIsOnItsShareOfTheDrawsPlacesNothing) {
    // Entry 9 weighs 5 of 20: the other nine weigh 15 between them.
    std::vector<float> pesos(10, 15.0f / 9);
    pesos[9] = 5;
    FixtureAssets fx(Escena({}, 10, pesos));
    eng::Harness h({.assets = fx.root});
    Guardar({});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");
    h.component<Player>("Jugador").EscudoActivo = true;
    const int sorteos = 4000;
    const auto vistos = Colocados(m, sorteos);
    EXPECT_EQ(vistos.count(9), 0u);
    // The result holds only placed pickups, so about 3000 of 4000 are expected and a quarter of
    // the draws is empty. The tolerance of 0.03 is over four standard deviations at this count.
    const double vacios = 1.0 - double(vistos.size()) / sorteos;
    EXPECT_NEAR(vacios, 0.25, 0.03);
    // The draw still runs up to 20, but with entry 9 passed over the sums end at 15, so 16 reaches
    // no entry. Entry 7 ends at about 13.33 and entry 8 at 15, which puts 14.9 in entry 8.
    EXPECT_EQ(m.ElegirElemento(16), std::nullopt);
    EXPECT_EQ(m.ElegirElemento(14.9f), 8u);
}

TEST_F(ElementosTest, PickupsSitInTheBandAboveTheNewestPillarAndTheNinjaPointTurnsOpaque) {
    FixtureAssets fx(Escena({{"AlturaElementoMin", 1.0}, {"AlturaElementoMax", 1.8}}));
    eng::Harness h({.assets = fx.root});
    Guardar({});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");
    for (int i = 0; i < 200; ++i) {
        // No mode is set and everything is owned, so no gate is closed and each of these draws
        // adds a pickup for back() to return.
        m.GenerarElementos();
        eng::Object& e = *m.ElementosActivos.back();
        const eng::Vec3 p = e.transform().position();
        EXPECT_GE(p.y, m.spawnY + 1.0f);
        EXPECT_LE(p.y, m.spawnY + 1.8f);
        EXPECT_FLOAT_EQ(p.z, 1);
        if (e.name() == "E6") {
            EXPECT_FLOAT_EQ(e.getComponent<eng::SpriteRenderer>()->color.a, 0.3f);
        }
    }
    // With the red ninja's ability present, its point is drawn fully opaque, colour kept.
    m.Ninja = &h.component<Player>("Jugador");
    // All the weight moves to entry 6, so a draw above 0 can only land there.
    for (auto& e : m.ElementosObjectos) e.Probabilidad = 0;
    m.ElementosObjectos[6].Probabilidad = 1;
    for (size_t n = 0; n < 6; ++n) m.ElementosObjectos[n].Objectos = {};  // r = 0 would land on these
    for (int i = 0; i < 20; ++i) {
        m.GenerarElementos();
        eng::Object& e = *m.ElementosActivos.back();
        ASSERT_EQ(e.name(), "E6");
        EXPECT_EQ(e.getComponent<eng::SpriteRenderer>()->color, (eng::Color{1, 0, 0, 1}));
    }
}

TEST_F(ElementosTest, FaultyListsAreSkippedWithAWarningNeverIndexedOutOfRange) {
    struct Caso {
        const char* nombre;
        int entradas;
        std::vector<float> pesos;
        const char* aviso;
        std::set<int> aparecen;
        std::set<int> nunca;
    };
    const std::vector<Caso> casos = {
        {"cinco entradas en modo infinito", 5, {}, "las compuertas de altura nombran", {0, 1, 2, 3, 4}, {}},
        {"un peso negativo", 14, {1, 1, -5, 1}, "peso no valido", {0, 1, 3}, {2}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FixtureAssets fx(Escena({{"NivelInfinitoActivado", true}}, c.entradas, c.pesos));
        eng::Harness h({.assets = fx.root});
        Guardar({});
        h.loadScene("Run");
        h.frames(1);
        auto& m = h.component<MapaManager>("Mapa");
        m.AlturaActual = 300;
        const auto vistos = Colocados(m, 400);
        for (int n : c.aparecen) EXPECT_GT(vistos.count(n), 0u) << "never placed: " << n;
        for (int n : c.nunca) EXPECT_EQ(vistos.count(n), 0u) << "placed: " << n;
        size_t avisos = 0;
        for (auto& l : h.log().lines())
            if (l.text.find(c.aviso) != std::string::npos) ++avisos;
        EXPECT_EQ(avisos, 1u) << "warned once, not at every draw";
        EXPECT_FALSE(h.log().contains("MapaManager.", eng::log::Level::Error));
    }

    // A ninja point without a sprite is placed as it is, with a warning.
    FixtureAssets fx(Escena({}));
    // Replaces the template before the harness loads any, so E6 comes without the SpriteRenderer
    // that Escena gives it.
    fx.write("templates/E6.json", Json{{"name", "E6"}}.dump());
    eng::Harness h({.assets = fx.root});
    Guardar({});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");
    m.Ninja = &h.component<Player>("Jugador");
    for (auto& e : m.ElementosObjectos) e.Probabilidad = 0;
    m.ElementosObjectos[6].Probabilidad = 1;
    for (size_t n = 0; n < 6; ++n) m.ElementosObjectos[n].Objectos = {};
    for (int i = 0; i < 5; ++i) m.GenerarElementos();
    EXPECT_TRUE(h.log().contains("no tiene sprite", eng::log::Level::Warning));
}

TEST_F(ElementosTest, EntriesWithoutATemplateKeepTheirWeightPlaceNothingAndAreGatedByNumber) {
    FixtureAssets fx(Escena({{"NivelInfinitoActivado", true}}));
    eng::Harness h({.assets = fx.root});
    // The last 0 is `estrella`, whose gate holds entry 13 shut at any height.
    Guardar({1, 1, 1, 1, 0});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");
    // Emptied after the load, so the entries keep their positions and weights; removing them would
    // shift the numbers the gates refer to.
    for (size_t n : {1u, 5u, 13u}) m.ElementosObjectos[n].Objectos = {};
    m.AlturaActual = 0;
    m.GenerarElementos();
    // 1 gated by height, 13 by ownership, 5 ungated: one missing template does not block another.
    EXPECT_TRUE(m.ElementoEstaBloqueado(1));
    EXPECT_TRUE(m.ElementoEstaBloqueado(13));
    EXPECT_FALSE(m.ElementoEstaBloqueado(5));
    m.AlturaActual = 20;
    m.GenerarElementos();
    EXPECT_FALSE(m.ElementoEstaBloqueado(1));
    EXPECT_TRUE(m.ElementoEstaBloqueado(13));
    const auto vistos = Colocados(m, 600);
    for (int n : {1, 5, 13}) EXPECT_EQ(vistos.count(n), 0u);
    // Entries 1 and 5 still take their share: about 2 in 17 draws place nothing.
    const double vacios = 1.0 - double(vistos.size()) / 600;
    // 2 in 17 is about 0.12, or 70 of 600 draws; 0.05 leaves room for chance and still fails if
    // empty entries lost their share.
    EXPECT_GT(vacios, 0.05);
}
