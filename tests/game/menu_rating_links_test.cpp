// The rating prompt and the site links in the real menu: the store page and the links go
// through the platform's page opener, the reward is read back from PlayerData.json.
#include <gtest/gtest.h>

#include "engine/platform/PageOpener.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/menus/Calificar.h"
#include "game/menus/WebScritps.h"
#include "game/skins/Personajes.h"
#include "menu_support.h"

using eng::Harness;
using menutest::EnDisco;
using menutest::Visible;

namespace {

const std::string kPanel = "Canvas/PanelCalificar";
const std::string kTienda = kPanel + "/Calificar";
const std::string kReclamar = kPanel + "/Reclamar";

// An opener that hands nothing over: the desktop has no browser to start.
struct OpenerSinNavegador : eng::IPageOpener {
    bool open(std::string_view) override { return false; }
};

struct MenuCalificar : ::testing::Test {
    void SetUp() override { PlayerData::ResetInstanceForTests(); }
    void TearDown() override { PlayerData::ResetInstanceForTests(); }

    void abrir(Harness& h, int partidas = 3) {
        menutest::Registro([&](PlayerData& d) {
            d.PuntoPlayerTutorialData = 3;
            d.PartidasJugadasData = partidas;
        });
        h.loadScene("Jugar");
        h.frames(2);
    }
    bool reclamable(Harness& h) { return h.component<eng::Button>(kReclamar).interactable; }
};

}  // namespace

TEST_F(MenuCalificar, TheStorePageUnlocksOneClaimOfMarceanoAndThePanelGoes) {
    Harness h;
    abrir(h);
    ASSERT_TRUE(Visible(h, kPanel));
    EXPECT_FALSE(reclamable(h));
    h.click(kReclamar);  // locked: nothing
    h.frames(1);
    EXPECT_EQ(EnDisco(h)["MarceanoData"], 0);

    h.click(kTienda);
    h.frames(1);
    ASSERT_EQ(h.platform().pages().opened(),
              std::vector<std::string>{"https://store.example/store/apps/details?id=com.pillarjump.game"});
    EXPECT_TRUE(reclamable(h));
    h.click(kReclamar);
    h.frames(2);
    EXPECT_EQ(EnDisco(h)["MarceanoData"], 1);
    EXPECT_TRUE(h.component<Personajes>("Personajes").Propia(1));
    EXPECT_FALSE(Visible(h, kPanel));
    // Locked after the first: neither the button nor a direct call adds again.
    EXPECT_FALSE(reclamable(h));
    h.component<Calificar>("Gestores/Calificar").ReclamarMarceano();
    h.frames(1);
    EXPECT_EQ(EnDisco(h)["MarceanoData"], 1);

    // A new visit before the panel would be offered again: it stays away once owned.
    h.loadScene("Jugar");
    h.frames(2);
    EXPECT_FALSE(Visible(h, kPanel));
}

TEST_F(MenuCalificar, AStorePageNeverHandedOverUnlocksNothing) {
    Harness h;
    abrir(h);
    OpenerSinNavegador sinNavegador;
    eng::IPageOpener* antes = eng::platform().pages;
    eng::platform().pages = &sinNavegador;
    h.click(kTienda);
    h.frames(2);
    eng::platform().pages = antes;
    EXPECT_FALSE(reclamable(h));
    h.component<Calificar>("Gestores/Calificar").ReclamarMarceano();
    h.frames(1);
    EXPECT_EQ(EnDisco(h)["MarceanoData"], 0);
    EXPECT_TRUE(Visible(h, kPanel));
}

TEST_F(MenuCalificar, EachSiteLinkOpensItsPageWhateverItsArgument) {
    Harness h;
    abrir(h, 0);
    WebScritps& web = h.component<WebScritps>("Gestores/WebScritps");
    web.PaginaWebTerminos("");
    web.PaginaWebPolitica("cualquier cosa");
    web.NuestraPaginaWeb("https://otra.example");
    EXPECT_EQ(h.platform().pages().opened(),
              (std::vector<std::string>{"https://pillarjump.example/terminos-y-condiciones/",
                                        "https://pillarjump.example/politica-de-privacidad/", "https://pillarjump.example/"}));
}
