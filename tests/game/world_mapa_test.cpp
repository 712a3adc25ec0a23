/*
 * Runs the map manager in a small generated scene and checks how it draws and stacks pillars,
 * clears them, tracks height, record, fall limit and clock, and ends a run by winning or falling.
 * Scene tests write JSON to a fixture folder, build the harness, save a player record and then
 * load the scene, in that order, because the load reads the record. After one frame they move the
 * character or call the manager directly, and read the outcome from objects, labels, preferences
 * or the record loaded again. The record is a singleton shared by the tests and is reset after
 * each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "game/world/MapaManager.h"
#include "game/world/PanelFinal.h"
#include "support/FixtureAssets.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kPlantillas = 24;  // P0..P23; the list also holds P9 a second time, at number 24

// A run scene with the manager's required pieces; `mapa` adds or overrides manager fields,
// `extra` adds objects. The character is a bare "Player"-tagged object unless `extra` or
// `jugador` says otherwise.
std::map<std::string, std::string> Escena(const Json& mapa, const Json& extra = Json::array(),
                                          const Json& jugador = Json{{"name", "Jugador"}, {"tag", "Player"}}) {
    std::map<std::string, std::string> files;
    Json plataformas = Json::array();
    for (int i = 0; i < kPlantillas; ++i) {
        std::string n = "P" + std::to_string(i);
        files["templates/" + n + ".json"] = Json{{"name", n}}.dump();
        plataformas.push_back(n);
    }
    // Number 24 shares its template with number 9, which shows that blocking goes by template:
    // with 3 to 22 blocked, P9 may not appear although 24 itself lies above 22.
    plataformas.push_back("P9");

    Json m = {{"type", "MapaManager"},
              {"Plataformas", plataformas},
              {"Players", {"Jugador"}},
              {"PanelGanada", "PanelGanada"},
              {"AlturaActualtext", "Altura"},
              {"gameobjectLimiteCaida", "Limite"},
              {"TextDeNivelCompletado", "Objetivo"},
              {"BarraCaida", "Barra"},
              {"TextTiempo", "Reloj"},
              {"BotonesMovimientos", {"BotonIzq"}}};
    for (auto& [k, v] : mapa.items()) m[k] = v;

    Json objetos = {
        {{"name", "Camara"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
        jugador,
        {{"name", "Limite"}, {"position", {0, -30}}},
        {{"name", "Altura"}, {"components", {{{"type", "Text"}}}}},
        {{"name", "Objetivo"}, {"components", {{{"type", "Text"}, {"text", "-"}}}}},
        {{"name", "Reloj"}, {"components", {{{"type", "Text"}}}}},
        {{"name", "Barra"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
        {{"name", "BotonIzq"}},
        {{"name", "PanelGanada"}},
        {{"name", "Mapa"}, {"components", {m}}},
    };
    for (auto& o : extra) objetos.push_back(o);
    files["scenes/Run.json"] = Json{{"objects", objetos}}.dump();
    return files;
}

struct Registro {
    // Stage 3 counts as tutorial done, so by default the tutorial's block list and its height
    // target stay out of a test.
    int etapaTutorial = 3;
    int nivelMapa = 0;
    int corazones = 2;
};

// The record the scene loads, written where the harness keeps its data folder.
void Guardar(const Registro& r) {
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    d.PuntoPlayerTutorialData = r.etapaTutorial;
    d.NivelActualData = r.nivelMapa;
    d.corazones = r.corazones;
    d.SaveData();
}

// Works for pillar names alone: "P23" gives 23, while std::stoi throws on a name such as
// "PanelGanada", whose rest does not start with a digit.
int Numero(const eng::Object& o) { return std::stoi(o.name().substr(1)); }

// Template numbers (by name, so number 24 reads as 9) of `n` new non-initial pillars.
std::set<int> Sorteos(MapaManager& m, int n) {
    std::set<int> vistos;
    for (int i = 0; i < n; ++i) {
        m.GenerarPlataforma(false);
        vistos.insert(Numero(*m.PlataformasActivas.back()));
    }
    return vistos;
}

std::set<int> Rango(int a, int b) {
    std::set<int> s;
    for (int i = a; i <= b; ++i) s.insert(i);
    return s;
}

class MundoTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerData::ResetInstanceForTests(); }
};

struct CasoCompuerta {
    const char* nombre;
    Registro registro;
    Json modo;
    std::set<int> nunca;      // never drawn (before any climb)
    std::set<int> aparecen;   // drawn at least once
    float subirA = 0;         // then climb to this height...
    std::set<int> aparecenTrasSubir{};  // ...after which these are drawn too
};

}  // namespace

// In infinite mode templates 8 to 10 depend on the saved map level or the height: open from the
// start at levels 25 and 30, closed at level 10 until the run reaches 420. In level mode the saved
// level does not count, and the scene's switches open 8 to 10 and 20 to 21, which is why level 30
// alone leaves them out.
TEST_F(MundoTest, PillarGatesDecideWhichTemplatesAreDrawn) {
    const std::vector<CasoCompuerta> casos = {
        {"tutorial pendiente: solo 0-2 y los numeros sobre 22",
         {0, 0},
         {{"NivelInfinitoActivado", true}},
         Rango(3, 22),
         {0, 1, 2, 23}},
        {"infinito en el nivel 30: 8-10 desde el primer pilar", {3, 30}, {{"NivelInfinitoActivado", true}}, {}, {8, 9, 10}},
        {"infinito en el nivel 10: 8-10 fuera hasta la altura 420",
         {3, 10},
         {{"NivelInfinitoActivado", true}},
         {8, 9, 10},
         {0, 7, 11, 23},
         420,
         {8, 9, 10}},
        {"infinito en el nivel 25 a altura 0", {3, 25}, {{"NivelInfinitoActivado", true}}, {}, {8, 9, 10}},
        {"modo nivel sin interruptores", {3, 30}, {{"NivelActivado", true}}, {8, 9, 10, 20, 21}, {11, 19, 22}},
        {"modo nivel con Activar21y22",
         {3, 30},
         {{"NivelActivado", true}, {"Activar21y22", true}},
         {8, 9, 10},
         {20, 21}},
        {"modo nivel con Activar8y9y10",
         {3, 0},
         {{"NivelActivado", true}, {"Activar8y9y10", true}},
         {20, 21},
         {8, 9, 10}},
        {"ambos modos: deciden las reglas del modo nivel",
         {3, 30},
         {{"NivelInfinitoActivado", true}, {"NivelActivado", true}},
         {8, 9, 10, 20, 21},
         {0, 22}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FixtureAssets fx(Escena(c.modo));
        eng::Harness h({.assets = fx.root});
        Guardar(c.registro);
        h.loadScene("Run");
        h.frames(1);
        auto& m = h.component<MapaManager>("Mapa");

        std::set<int> vistos;
        for (auto& p : m.PlataformasActivas) vistos.insert(Numero(*p));  // the initial ones too
        // With 25 list entries, one open entry stays undrawn over 400 draws with a chance of about
        // (24/25)^400, under one in a million, so the sets can be checked strictly.
        vistos.merge(Sorteos(m, 400));
        for (int n : c.nunca) EXPECT_FALSE(vistos.count(n)) << "drawn: " << n;
        for (int n : c.aparecen) EXPECT_TRUE(vistos.count(n)) << "never drawn: " << n;

        if (c.subirA > 0) {
            // The manager reads the height from the character during the frame, so each move needs
            // a frame before it counts.
            h.object("Jugador").transform().setPosition({0, c.subirA, 0});
            h.frames(1);
            // The unlock holds for the rest of the run, even back down.
            h.object("Jugador").transform().setPosition({0, 0, 0});
            h.frames(1);
            std::set<int> despues = Sorteos(m, 400);
            for (int n : c.aparecenTrasSubir) EXPECT_TRUE(despues.count(n)) << "still blocked: " << n;
        }
    }
}

TEST_F(MundoTest, PillarsStackOneGapApartAndOnlyLaterPillarsOf18Or19StretchTheirOwnGap) {
    // Tutorial done and no mode: the scene's block list alone decides the draw.
    Json soloP18 = Json::array();
    for (int i = 0; i < kPlantillas; ++i)
        if (i != 18) soloP18.push_back("P" + std::to_string(i));
    FixtureAssets fx(Escena({{"PlataformasBloqueadas", soloP18}}));
    eng::Harness h({.assets = fx.root});
    Guardar({3, 0});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");

    ASSERT_EQ(m.PlataformasActivas.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(m.PlataformasActivas[i]->name(), "P18");
        // The stack starts from 55 with a gap of 300, so the eight initial pillars sit at 355, 655
        // and so on to 2455. P18 stretches none of these gaps because they are initial.
        EXPECT_FLOAT_EQ(m.PlataformasActivas[i]->transform().position().y, 55 + 300 * float(i + 1));
    }

    auto soloPermitir = [&](size_t n) {
        // Start from everything blocked, then open one template, so the random draw has a single
        // possible outcome.
        m.PlataformasBloqueadas = m.Plataformas;
        m.Desbloquear(m.Plataformas[n]);
        // Blocking is a set: adding twice and removing what is absent change nothing.
        m.Bloquear(m.Plataformas[n == 0 ? 1 : 0]);
        m.Desbloquear(m.Plataformas[n]);
    };
    struct Paso {
        size_t plantilla;
        bool inicial;
        float hueco;
    };
    // P0 right after P18 gets 300, so the extra 20 does not carry over, and two P19 in a row get
    // 320 each, so it does not add up either. The last two rows repeat 18 and 19 as initial
    // pillars, which keep 300.
    const Paso pasos[] = {{18, false, 320}, {0, false, 300}, {19, false, 320}, {19, false, 320},
                          {1, false, 300},  {18, true, 300},  {19, true, 300}};
    const float w = eng::Camera::main(h.world())->halfWidth();
    for (const auto& p : pasos) {
        SCOPED_TRACE("template " + std::to_string(p.plantilla) + (p.inicial ? " initial" : " later"));
        soloPermitir(p.plantilla);
        const float antes = m.spawnY;
        m.GenerarPlataforma(p.inicial);
        const eng::Vec3 pos = m.PlataformasActivas.back()->transform().position();
        EXPECT_FLOAT_EQ(m.spawnY - antes, p.hueco);
        EXPECT_FLOAT_EQ(pos.y, m.spawnY);
        EXPECT_FLOAT_EQ(pos.z, 1);
        EXPECT_GE(pos.x, 0.5f - w);
        EXPECT_LE(pos.x, w - 0.5f);
    }
}

TEST_F(MundoTest, AFastClimbAddsOnePillarPerFrameAndClearingSkipsPillarsRemovedElsewhere) {
    FixtureAssets fx(Escena({{"PlataformasBloqueadas", {"P18", "P19"}}}));
    eng::Harness h({.assets = fx.root});
    Guardar({3, 0});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");
    ASSERT_FLOAT_EQ(m.spawnY, 55 + 8 * 300);

    // Three gaps past the trigger line in one frame.
    eng::Object& jugador = h.object("Jugador");
    // Only the object goes; the manager's list keeps its handle, now empty, which the clearing
    // step has to step over.
    h.world().destroy(*m.PlataformasActivas[1]);  // the pillar at 655, removed by something else
    // Pillars are still added with the character inactive, but none are cleared, so the two
    // effects can be checked apart.
    jugador.setActive(false);
    jugador.transform().setPosition({0, 55 + 2 * 300 + 1, 0});
    // The character is at 656. Each added pillar lifts spawnY by 300 from 2455, and after the
    // third the trigger line has caught up, so the fourth frame adds none.
    for (float esperado : {2755.f, 3055.f, 3355.f, 3355.f}) {
        h.frames(1);
        EXPECT_FLOAT_EQ(m.spawnY, esperado);
    }
    // Without an active character nothing is cleared.
    EXPECT_EQ(m.PlataformasActivas.size(), 11u);

    jugador.setActive(true);
    h.frames(1);
    // 355 is below 656 - 30 and goes; the one removed elsewhere stays in the list, skipped.
    ASSERT_EQ(m.PlataformasActivas.size(), 10u);
    EXPECT_FALSE(m.PlataformasActivas[0]);
    EXPECT_FLOAT_EQ(m.PlataformasActivas[1]->transform().position().y, 955);
    // Eleven pillars were made, one was destroyed by the test and one cleared, which leaves nine
    // in the world. "PanelGanada" also begins with P and has to be left out.
    int pilares = 0;
    for (auto& o : h.world().objects())
        if (o->name()[0] == 'P' && o->name() != "PanelGanada") ++pilares;
    EXPECT_EQ(pilares, 9);
}

TEST_F(MundoTest, HeightRecordAndFallLimitFollowTheClimb) {
    FixtureAssets fx(Escena({{"PlataformasBloqueadas", {"P18", "P19"}}}));
    // One fixed step a frame: the limit follows in the fixed step, 0.02 s x 10 = a fifth of the way.
    eng::Harness h({.assets = fx.root, .frameSeconds = 0.02});
    Guardar({3, 0});
    h.platform().prefs().SetFloat("RecordMaximo", 100);
    h.platform().prefs().SetFloat("AlturaActual", 512);
    h.loadScene("Run");
    h.frames(1);
    auto& prefs = h.platform().prefs();
    EXPECT_EQ(h.text("Altura"), "0.00");
    EXPECT_FALSE(h.object("PanelGanada").activeSelf());
    // The previous run's height stays until this one rises above 0.
    EXPECT_FLOAT_EQ(prefs.GetFloat("AlturaActual"), 512);

    eng::Object& jugador = h.object("Jugador");
    eng::Transform& limite = h.object("Limite").transform();
    jugador.transform().setPosition({1, 80, 0});
    h.frames(1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("RecordMaximo"), 100);
    EXPECT_FLOAT_EQ(prefs.GetFloat("AlturaActual"), 80);
    EXPECT_EQ(h.text("Altura"), "80.00");
    // A fifth of the way towards 30 below the character.
    EXPECT_NEAR(limite.position().y, -30 + (50 + 30) / 5.0f, 1e-3);
    EXPECT_NEAR(limite.position().x, 1 / 5.0f, 1e-4);

    // Only rising steps move it: standing still leaves it where it is.
    const float tras1 = limite.position().y;
    h.frames(10);
    EXPECT_FLOAT_EQ(limite.position().y, tras1);
    // Each step rises by 0.001, just enough to count as climbing. The gap to the target shrinks to
    // 0.8 of itself per step, so after 120 steps the limit trails 80.12 - 30 = 50.12 by a few
    // thousandths, within the 0.01 allowed.
    for (int i = 1; i <= 120; ++i) {
        jugador.transform().setPosition({1, 80 + i * 0.001f, 0});
        h.frames(1);
    }
    EXPECT_NEAR(limite.position().y, 50.12f, 1e-2);

    // Falling: the limit stays; the run height keeps its best.
    const float arriba = limite.position().y;
    jugador.transform().setPosition({1, 40, 0});
    h.frames(1);
    EXPECT_FLOAT_EQ(limite.position().y, arriba);
    EXPECT_FLOAT_EQ(prefs.GetFloat("AlturaActual"), 80.12f);

    // Rising again from below: towards 30 below the new height, downwards here.
    jugador.transform().setPosition({1, 45, 0});
    h.frames(1);
    // 45 counts as rising because the frame before it was at 40, although the run's best is 80.12.
    // The limit then goes from about 50.12 a fifth of the way to 15, to about 43.1.
    EXPECT_NEAR(limite.position().y, arriba + (15 - arriba) / 5.0f, 1e-3);

    jugador.transform().setPosition({1, 12345.678f, 0});
    h.frames(1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("RecordMaximo"), 12345.678f);
    EXPECT_EQ(h.text("Altura"), "12.35k");
}

TEST_F(MundoTest, FallBarShrinksAndChangesColourWithTheDistanceAboveTheLimit) {
    FixtureAssets fx(Escena({}));
    eng::Harness h({.assets = fx.root});
    Guardar({3, 0});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");
    // Puts the limit at 100 with no frame after it, so the distances below are exact: the scale is
    // distance / 30 held between 0 and 1, as 6 gives 0.2, -5 gives 0 and 45 gives 1.
    h.object("Limite").transform().setPosition({0, 100, 0});
    const eng::Color rojo{1, 0, 0, 1}, amarillo{1, 0.92156863f, 0.015686275f, 1}, blanco{1, 1, 1, 1};
    struct Caso {
        float sobreLimite, escala;
        eng::Color color;
    };
    for (const Caso& c : {Caso{6, 0.2f, rojo}, Caso{15, 0.5f, amarillo}, Caso{16, 16 / 30.f, blanco},
                          Caso{-5, 0, rojo}, Caso{45, 1, blanco}}) {
        SCOPED_TRACE(c.sobreLimite);
        m.ActualizarBarraCaida(100 + c.sobreLimite);
        EXPECT_FLOAT_EQ(h.object("Barra").transform().localScale().x, c.escala);
        EXPECT_EQ(h.component<eng::Image>("Barra").color, c.color);
    }
}

TEST_F(MundoTest, HeightLabelUsesTwoDecimalsInEveryBranch) {
    const std::pair<float, const char*> casos[] = {
        {0, "0.00"}, {356.5f, "356.50"}, {999.996f, "1,000.00"}, {12345.678f, "12.35k"}, {2500000, "2.50 m"}};
    // 999.996 keeps the plain format and shows 1,000.00, so the branch is chosen from the value
    // before rounding. The k and m branches divide first: 12345.678 becomes 12.35 and 2500000
    // becomes 2.50.
    for (auto& [altura, texto] : casos) EXPECT_EQ(MapaManager::FormatoLectura(altura), texto) << altura;
}

TEST_F(MundoTest, MapLevelTargetPromptsThenCompletesAdvancesTheLevelAndOpensTheWonPanel) {
    // Zero gravity keeps the body where each setPosition puts it, so a height set just under or on
    // the target is the one the manager sees.
    Json jugador = {{"name", "Jugador"},
                    {"tag", "Player"},
                    {"components", {{{"type", "Rigidbody"}, {"gravityScale", 0}}, {{"type", "Player"}}}}};
    Json panel = {{"name", "Resultado"},
                  {"components", {{{"type", "PanelFinal"}, {"CoinTextGanada", "CoinGanada"}}}}};
    Json extra = {panel, {{"name", "CoinGanada"}, {"components", {{{"type", "Text"}}}}}};
    // Map level 3 indexes `Objectivo` from 0, so its target is the fourth value, 150.
    FixtureAssets fx(Escena({{"NivelCompletado", {false, false, false, false}},
                             {"Objectivo", {10, 20, 30, 150}},
                             {"PlataformasBloqueadas", {"P18", "P19"}}},
                            extra, jugador));
    eng::Harness h({.assets = fx.root});
    Guardar({3, 3});
    h.loadScene("Run");
    h.frames(1);
    eng::Object& cuerpo = h.object("Jugador");

    cuerpo.transform().setPosition({0, 149, 0});
    h.frames(1);
    EXPECT_EQ(h.text("Objetivo"), "Go up 150 M");
    EXPECT_EQ(h.component<eng::Text>("Objetivo").color, eng::Color::white());

    const int experienciaAntes = h.component<Player>("Jugador").Experiencia;
    cuerpo.transform().setPosition({0, 150, 0});
    h.frames(1);
    EXPECT_EQ(h.text("Objetivo"), "Completed");
    EXPECT_EQ(h.component<eng::Text>("Objetivo").color, eng::Color::green());
    EXPECT_FALSE(h.object("BotonIzq").activeSelf());
    EXPECT_FALSE(h.component<Player>("Jugador").PerderVida);
    EXPECT_EQ(h.component<eng::Rigidbody>("Jugador").type(), eng::BodyType::Static);
    // Loads the record again, so the checks see what was saved and not only what is in memory.
    PlayerData::Instance().Load();
    EXPECT_EQ(PlayerData::Instance().NivelActualData, 4);
    EXPECT_EQ(PlayerData::Instance().ExperienciaObtenidaData, experienciaAntes + 5);
    // The won panel opens after a delay: still closed in the frame that completes the level, open
    // half a second later.
    EXPECT_FALSE(h.object("PanelGanada").activeSelf());

    h.seconds(0.5);
    EXPECT_TRUE(h.object("PanelGanada").activeSelf());
    EXPECT_EQ(h.text("CoinGanada"), "0");
}

TEST_F(MundoTest, AMapLevelBeyondTheTargetsHasNoTarget) {
    // Three targets have indexes 0 to 2, so level 3 has none. At height 500 a target of 1 would be
    // met at once, so the untouched label and level show that none was used.
    FixtureAssets fx(Escena({{"NivelCompletado", {false, false, false}}, {"Objectivo", {1, 1, 1}}}));
    eng::Harness h({.assets = fx.root});
    Guardar({3, 3});
    h.loadScene("Run");
    h.frames(1);
    h.object("Jugador").transform().setPosition({0, 500, 0});
    h.frames(2);
    EXPECT_EQ(h.text("Objetivo"), "-");
    PlayerData::Instance().Load();
    EXPECT_EQ(PlayerData::Instance().NivelActualData, 3);
}

TEST_F(MundoTest, TutorialTargetRaisesTheStageFreezesTheCharacterAndShowsTheWonPanel) {
    Json jugador = {{"name", "Jugador"},
                    {"tag", "Player"},
                    {"components", {{{"type", "Rigidbody"}, {"gravityScale", 0}}, {{"type", "Player"}}}}};
    // The hub is what loads the data and logs each load; one line comes from the scene's start and
    // a second from the reload after the save.
    Json extra = {{{"name", "Resultado"}, {"components", {{{"type", "PanelFinal"}}}}},
                  {{"name", "Hub"}, {"components", {{{"type", "CargarDatosManager"}}}}}};
    FixtureAssets fx(Escena({{"PlataformasBloqueadas", {"P18", "P19"}}}, extra, jugador));
    eng::Harness h({.assets = fx.root});
    Guardar({0, 0});
    h.loadScene("Run");
    h.frames(1);
    auto& m = h.component<MapaManager>("Mapa");

    h.object("Jugador").transform().setPosition({0, 19.9f, 0});
    h.frames(1);
    EXPECT_EQ(m.PuntoTutorial, 0);
    EXPECT_EQ(h.text("Objetivo"), "-");

    h.object("Jugador").transform().setPosition({0, 20, 0});
    h.frames(1);
    EXPECT_EQ(h.text("Objetivo"), "Completed");
    EXPECT_FALSE(h.component<Player>("Jugador").PerderVida);
    EXPECT_EQ(h.component<eng::Rigidbody>("Jugador").type(), eng::BodyType::Static);
    PlayerData::Instance().Load();
    EXPECT_EQ(PlayerData::Instance().PuntoPlayerTutorialData, 1);
    // The save reloaded the scene through the hub.
    EXPECT_GE(h.log().count("CargarDatosManager: Carga de datos completada"), 2u);

    h.seconds(0.5);
    EXPECT_TRUE(h.object("PanelGanada").activeSelf());
    // Stage 1 now: later heights no longer run the tutorial check.
    h.object("Jugador").transform().setPosition({0, 60, 0});
    h.frames(1);
    EXPECT_TRUE(m.TutorialCompletado);
    EXPECT_EQ(m.PuntoTutorial, 1);
}

TEST_F(MundoTest, RunClockDropsWholeHoursAndFreezesItsLabelWithoutHearts) {
    FixtureAssets fx(Escena({}));
    eng::Harness h({.assets = fx.root});
    Guardar({3, 0, 2});
    h.loadScene("Run");
    // First frames run with the first fixed step, so the clock's first tick is one step long.
    h.frames(1);
    // 745 frames of 5 s are 3725 s, or 1 h 2 min 5 s; the label drops the hour and shows 02:05.
    for (int i = 0; i < 745; ++i) h.world().frame(5.0);
    EXPECT_EQ(h.text("Reloj"), "02:05");

    // The result panel's load without hearts restarts the clock; the label waits for hearts.
    auto& m = h.component<MapaManager>("Mapa");
    PlayerData::Instance().corazones = 0;
    m.VerificarVida();
    for (int i = 0; i < 10; ++i) h.world().frame(5.0);
    EXPECT_EQ(h.text("Reloj"), "02:05");
    // The clock runs on behind the frozen label. Ten frames of 5 s make 50, so 5 s were already
    // counted when the loop began.
    EXPECT_NEAR(m.TiempoJugada, 55, 1e-3);

    PlayerData::Instance().corazones = 3;
    // Saved first, so that CargarDatos finds three hearts. It does not restart the clock this
    // time: 55 plus one frame of 5 s shows 01:00.
    PlayerData::Instance().SaveData();
    m.CargarDatos();
    h.world().frame(5.0);
    EXPECT_EQ(h.text("Reloj"), "01:00");
}

TEST_F(MundoTest, TheManagersOwnFallTriggerEndsTheRun) {
    Json jugador = {{"name", "Jugador"},
                    {"tag", "Player"},
                    {"components", {{{"type", "Rigidbody"}, {"gravityScale", 0}}, {{"type", "Player"}}}}};
    Json caida = {{"name", "Caida"},
                  {"tag", "LimteCaida"},
                  {"position", {0, -200}},
                  {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 4}}}}}};
    // The manager's object carries its own body and trigger.
    auto files = Escena({}, Json::array({caida}), jugador);
    // Escena gives the manager's object nothing but its MapaManager, so the body and trigger are
    // added by editing the finished scene text.
    Json escena = Json::parse(files["scenes/Run.json"]);
    for (auto& o : escena["objects"])
        if (o["name"] == "Mapa") {
            // At -100 the circle is far from the box, which spans -202 to -198, so the first
            // frames show that the run does not end by itself.
            o["position"] = {0, -100};
            o["components"].push_back({{"type", "Rigidbody"}, {"bodyType", 1}});
            o["components"].push_back({{"type", "CircleCollider"}, {"isTrigger", true}, {"radius", 0.5}});
        }
    files["scenes/Run.json"] = escena.dump();
    FixtureAssets fx(files);
    eng::Harness h({.assets = fx.root});
    Guardar({3, 0, 5});
    h.loadScene("Run");
    h.frames(2);
    ASSERT_NE(h.tryObject("Mapa"), nullptr);
    EXPECT_EQ(h.component<Player>("Jugador").Corazones, 5);

    // Moves only the manager's object; the character is not sent to the fall volume, so the
    // trigger on the manager is what ends the run.
    h.object("Mapa").transform().setPosition({0, -200, 0});
    h.frames(3);
    EXPECT_EQ(h.tryObject("Mapa"), nullptr);
    PlayerData::Instance().Load();
    EXPECT_EQ(PlayerData::Instance().corazones, 0);
}
