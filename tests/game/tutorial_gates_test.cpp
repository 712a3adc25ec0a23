// The menu's side of the tutorial stage: a conversation too short to unlock endless play
// is reported when the menu starts, and both ways into a first game after the tutorial
// (the endless button and a map level's start) move the stage from 2 to 3.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "game/menus/BotonPaneles.h"
#include "menu_support.h"
#include "support/FixtureAssets.h"

using eng::Harness;
using eng::log::Level;

namespace {

std::string Conversacion(int textos) {
    std::string objetos, rutas;
    for (int i = 0; i < textos; ++i) {
        objetos += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) +
                   R"(", "components": [{"type": "Text", "text": "texto"}]})";
        rutas += std::string(i ? "," : "") + R"("Panel/T)" + std::to_string(i) + R"(")";
    }
    return R"({"objects": [
        {"name": "Panel", "children": [)" + objetos + R"(]},
        {"name": "Menu", "components": [{"type": "BotonPaneles", "PanelConversacion": "Panel",
                                         "TextEnPantalla": [)" + rutas + R"(]}]}]})";
}

struct PrimeraPartidaTrasElTutorial : ::testing::Test {
    PrimeraPartidaTrasElTutorial() { PlayerData::ResetInstanceForTests(); }
    ~PrimeraPartidaTrasElTutorial() override { PlayerData::ResetInstanceForTests(); }
};

}  // namespace

TEST_F(PrimeraPartidaTrasElTutorial, AConversationOfFewerThanSixTextsIsAnErrorAtTheMenuStart) {
    for (int textos : {0, 5, 6}) {
        SCOPED_TRACE(textos);
        PlayerData::ResetInstanceForTests();
        FixtureAssets a({{"scenes/Menu.json", Conversacion(textos)}},
                        R"({"buildList": ["Menu"], "layers": ["Default"]})");
        Harness h({.assets = a.root});
        h.loadScene("Menu");
        h.frames(1);
        EXPECT_EQ(h.log().contains("necesita al menos 6", Level::Error), textos < 6);
    }
}

TEST_F(PrimeraPartidaTrasElTutorial, TheRealMenuConversationIsLongEnough) {
    Harness h;
    menutest::Registro([](PlayerData& d) { d.PuntoPlayerTutorialData = 1; });
    h.loadScene("Jugar");
    h.frames(2);
    EXPECT_FALSE(h.log().contains("necesita al menos 6"));
}

TEST_F(PrimeraPartidaTrasElTutorial, StartingAMapLevelAtStageTwoIsTheFirstGame) {
    Harness h;
    menutest::Registro([](PlayerData& d) { d.PuntoPlayerTutorialData = 2; });
    h.loadScene("Jugar");
    h.frames(2);
    h.component<BotonPaneles>("Gestores/BotonPaneles").PanelNivelesAbrir();
    h.seconds(1);
    const std::string nivel = "Canvas/PanelNiveles/Fila/Contenido/Nivel01";
    h.click(nivel);
    h.frames(1);
    EXPECT_EQ(menutest::EnDisco(h)["PuntoPlayerTutorialData"], 2);  // the first tap only shows it
    h.click(nivel);
    h.frames(1);
    EXPECT_EQ(menutest::EnDisco(h)["PuntoPlayerTutorialData"], 3);
}
