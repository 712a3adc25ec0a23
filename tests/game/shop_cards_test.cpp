/*
 * Plays the upgrade cards through the Menu fixture and checks that a purchase leaves the same
 * result everywhere it can be seen. A typical test seeds a PlayerData record through the Menu
 * constructor, taps or calls a shop method, then compares the labels, the saved JSON, the stored
 * preferences and the count of sounds. The table of cards and the small helpers above the tests
 * let one climb through the levels run against every card. Later tests cover the notices, which
 * take turns on one spot, a save that fails, and the validation of scene data.
 */
#include <gtest/gtest.h>

#include "engine/scene/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shop/CoinVentajaManager.h"
#include "game/shop/EscudoManager.h"
#include "game/shop/Tienda.h"
#include "menu_support.h"
#include "support/FixtureAssets.h"

using menutest::Menu;

namespace {

// One row per card, so that the same steps can drive them all. The paths must match the scene's
// object names, and nivel must match the key in the saved JSON, since the test looks the level up
// with it.
struct Tarjeta {
    const char* panel;        // the card's panel under Canvas
    const char* abrir;        // what opens it
    const char* nivel;        // the record's level field
    const char* propiedad;    // the record's owned count, or null
};

// Order matters: later tests pick the coin card as index 0 and the shield card as index 1. The
// last row is opened by a button under Canvas/Juego, outside the abilities panel.
const Tarjeta kTarjetas[] = {
    {"PanelCoinVentaja", "Canvas/PanelHabilidades/Tarjeta/Lista/EntradaCoin", "NivelCoinVentajaData", "CoinVentajaData"},
    {"PanelEscudoVentaja", "Canvas/PanelHabilidades/Tarjeta/Lista/EntradaEscudo", "NivelEscudoData", "CantidaddEscudoData"},
    {"PanelTurbo", "Canvas/PanelHabilidades/Tarjeta/Lista/EntradaTurbo", "TurboNivelData", "TurboCantidadData"},
    {"PanelEstrella", "Canvas/PanelHabilidades/Tarjeta/Lista/EntradaEstrella", "EstrellaNivelData", "EstrellaVentajaData"},
    {"PanelRebote", "Canvas/Juego/BotonRebotesX2", "RebotesNivelData", nullptr},
};

// Owning each upgrade comes first, because an entry in the abilities list can be inactive until
// its upgrade is bought, as the coin's is, and abrirTarjeta has to tap it.
void poseerTodo(PlayerData& d) {
    d.CoinVentajaData = d.CantidaddEscudoData = d.TurboCantidadData = d.EstrellaVentajaData = 1;
    d.VentajaRebotesData = 1;
}

// rfind with position 0 can match only at the start, so it works as a prefix test. Entries inside
// the abilities panel need that panel opened first; PanelRebote's button skips the step. The
// return type must stay void for ASSERT_TRUE to compile.
void abrirTarjeta(Menu& m, const Tarjeta& t) {
    if (std::string(t.abrir).rfind("Canvas/PanelHabilidades", 0) == 0) m.tocar("Canvas/Navegacion/BotonHabilidades");
    m.tocar(t.abrir);
    ASSERT_TRUE(m.visible(std::string("Canvas/") + t.panel));
}

// Exact float comparison works here because the expected components are exactly 0 or 1; a tint
// such as 0.99 would match neither helper.
bool azul(const eng::Color& c) { return c.r == 0 && c.g == 0 && c.b == 1 && c.a == 1; }
bool blanco(const eng::Color& c) { return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1; }

}  // namespace

TEST(UpgradeCards, EachCardClimbsFromZeroToFiveForElevenThousandFiveHundredCoinsThenRefuses) {
    for (const Tarjeta& t : kTarjetas) {
        SCOPED_TRACE(t.panel);
        // A new Menu per card gives each its own full balance: 500 + 1000 + 2000 + 3500 + 4500 =
        // 11500, so the fifth level spends the last coin.
        Menu m([](PlayerData& d) {
            poseerTodo(d);
            d.CoinData = 11500;
        });
        abrirTarjeta(m, t);
        const std::string card = std::string("Canvas/") + t.panel + "/Tarjeta/";
        // Looks the colour up again on each call, so the same lambda serves before and after every
        // level.
        auto marca = [&](int i) { return m.h().component<eng::Text>(card + "Marcas/N" + std::to_string(i) + "/Texto").color; };
        EXPECT_EQ(m.text(card + "BotonNivel/PrecioNivel"), "500");
        EXPECT_EQ(m.text(card + "TextNivel"), "0");
        for (int i = 1; i <= 5; ++i) EXPECT_TRUE(blanco(marca(i))) << "level 0 leaves the scene's colours";

        const int precios[] = {500, 1000, 2000, 3500, 4500};
        // The label after a purchase shows the next price, so this list runs one step ahead of
        // precios. At nivel 0 the tap costs 500, leaves 11000, saves level 1 and shows 1000.
        const char* siguientes[] = {"1000", "2000", "3500", "4500", "Max"};
        int monedas = 11500;
        for (int nivel = 0; nivel < 5; ++nivel) {
            m.tocar(card + "BotonNivel");
            monedas -= precios[nivel];
            auto disco = m.disco();
            EXPECT_EQ(disco["CoinData"], monedas) << nivel;
            EXPECT_EQ(disco[t.nivel], nivel + 1);
            EXPECT_EQ(m.text(card + "BotonNivel/PrecioNivel"), siguientes[nivel]);
            EXPECT_EQ(m.text(card + "TextNivel"), nivel + 1 == 5 ? "Max" : std::to_string(nivel + 1));
            // Only the mark of the current level is blue: at level 3, N3 is, while N1 and N2 are
            // not.
            for (int i = 1; i <= 5; ++i) EXPECT_EQ(azul(marca(i)), i == nivel + 1) << "level " << nivel + 1 << " mark " << i;
            // Every other copy of the balance follows at once through the hub.
            EXPECT_EQ(m.h().component<Tienda>("Canvas/PanelTienda").CoinTienda, monedas);
        }
        EXPECT_EQ(m.sonidos("nivel"), 5u);
        EXPECT_EQ(monedas, 0);
        EXPECT_FALSE(m.h().component<eng::Button>(card + "BotonNivel").interactable);

        // Past the top nothing is paid, played or saved.
        const std::string antes = m.h().readFile("PlayerData.json");
        // Fires the handler directly, since the button is no longer interactable. This checks that
        // the handler itself refuses, whatever the button's state.
        m.h().component<eng::Button>(card + "BotonNivel").onClick.invoke();
        m.h().frames(1);
        EXPECT_TRUE(m.visible("Canvas/PanelInsuficiente"));
        EXPECT_EQ(m.h().readFile("PlayerData.json"), antes);
        EXPECT_EQ(m.sonidos("nivel"), 5u);
        m.h().seconds(1.05);
        EXPECT_FALSE(m.visible("Canvas/PanelInsuficiente"));
    }
}

TEST(UpgradeCards, TooFewCoinsShowThePanelForASecondAndSaveNothing) {
    Menu m([](PlayerData& d) {
        poseerTodo(d);
        // One coin short of the first price, 500, which pins the boundary.
        d.CoinData = 499;
    });
    abrirTarjeta(m, kTarjetas[1]);
    // Taken after the card is open, so the comparison covers the tap alone.
    const std::string antes = m.h().readFile("PlayerData.json");
    m.tocar("Canvas/PanelEscudoVentaja/Tarjeta/BotonNivel");
    EXPECT_TRUE(m.visible("Canvas/PanelInsuficiente"));
    EXPECT_EQ(m.sonidos("nivel"), 0u);
    EXPECT_EQ(m.h().readFile("PlayerData.json"), antes);
    m.h().seconds(1.05);
    EXPECT_FALSE(m.visible("Canvas/PanelInsuficiente"));
}

TEST(UpgradeCards, LevelsReadFromTheRecordAreKeptOnTheLadderAndTheTopOneBurns) {
    Menu m([](PlayerData& d) {
        poseerTodo(d);
        d.CoinData = 100000;
        // One level above the ladder and one below it: 9 must read as the top, Max, and -3 as 0
        // with the first price.
        d.NivelEscudoData = 9;
        d.NivelCoinVentajaData = -3;
    });
    EXPECT_EQ(m.text("Canvas/PanelEscudoVentaja/Tarjeta/TextNivel"), "Max");
    EXPECT_FALSE(m.h().component<eng::Button>("Canvas/PanelEscudoVentaja/Tarjeta/BotonNivel").interactable);
    EXPECT_TRUE(m.h().component<eng::ParticleSystem>("Canvas/PanelEscudoVentaja/Tarjeta/Fuego").isPlaying());
    EXPECT_FALSE(m.h().component<eng::ParticleSystem>("Canvas/PanelTurbo/Tarjeta/Fuego").isPlaying());
    EXPECT_EQ(m.text("Canvas/PanelCoinVentaja/Tarjeta/TextNivel"), "0");
    EXPECT_EQ(m.text("Canvas/PanelCoinVentaja/Tarjeta/BotonNivel/PrecioNivel"), "500");
}

TEST(UpgradeCards, TheCoinAndStarCardsShareOneNoticeAndTheHeartCardNeverWritesTheRecord) {
    Menu m([](PlayerData& d) {
        d.CoinData = 5000;
        d.CristalData = 100;
    });
    EXPECT_FALSE(m.h().object("Canvas/PanelHabilidades/Tarjeta/Lista/EntradaCoin").activeSelf());
    m.tocar("Canvas/Navegacion/BotonTienda");
    Tienda& t = m.h().component<Tienda>("Canvas/PanelTienda");
    t.ComprarCoinVentaja();
    EXPECT_TRUE(m.visible("Canvas/NotificacionCoin"));
    EXPECT_EQ(m.sonidos("notificar"), 1u);
    EXPECT_EQ(m.h().platform().prefs().GetInt("Notificado"), 1);
    EXPECT_TRUE(m.h().object("Canvas/PanelHabilidades/Tarjeta/Lista/EntradaCoin").activeSelf());

    // Bought while the coin's notice holds the spot: the heart's waits its turn, unrecorded.
    t.ComprarCorazobVentaja();
    // The purchase reaches the disk at once; only the notice and its preference wait.
    EXPECT_EQ(m.disco()["CorazonVentaja"], 1);
    EXPECT_FALSE(m.visible("Canvas/CorazonNotificacion"));
    EXPECT_EQ(m.h().platform().prefs().GetInt("NotificadoCorazon"), 0);
    m.h().seconds(1.05);
    EXPECT_FALSE(m.visible("Canvas/NotificacionCoin"));
    EXPECT_TRUE(m.visible("Canvas/CorazonNotificacion"));
    EXPECT_EQ(m.h().platform().prefs().GetInt("NotificadoCorazon"), 1);
    EXPECT_EQ(m.sonidos("notificar"), 2u);

    // The menu opens again: the star is bought and shown, but its notice was given.
    PlayerData::ResetInstanceForTests();
    // The same harness is kept, so the preferences written earlier survive the reload. Notificado
    // is already 1 from the coin card, which is why the star's notice stays away.
    m.h().loadScene("Jugar");
    m.h().frames(2);
    m.tocar("Canvas/Navegacion/BotonTienda");
    m.h().component<Tienda>("Canvas/PanelTienda").ComprarEstrellaVentaja();
    m.h().frames(1);
    EXPECT_TRUE(m.h().object("Canvas/PanelHabilidades/Tarjeta/Lista/EntradaEstrella").activeSelf());
    EXPECT_FALSE(m.visible("Canvas/NotificacionEstrella"));
    EXPECT_EQ(m.sonidos("notificar"), 2u);
}

// A card's unlock notice and a skin's stand on the same bottom spot. Bought within the
// same second, in either order, the second waits until the first has gone: never two at
// once, each recorded (and sounded) only once it is on screen.
TEST(UpgradeCards, ACardNoticeAndASkinNoticeTakeTheSpotInTurn) {
    struct Caso {
        bool cartaPrimero;
        double primeroDura;  // the card's notice stays 1 s, the skin's 2 s
    };
    for (Caso c : {Caso{true, 1.0}, Caso{false, 2.0}}) {
        SCOPED_TRACE(c.cartaPrimero ? "card first" : "skin first");
        Menu m([](PlayerData& d) {
            d.CoinData = 100000;
            d.CristalData = 1000;
        });
        eng::Harness& h = m.h();
        const std::string carta = "Canvas/NotificacionCoin";
        // Counts the card's notice plus each active child of the skin container, so an overlap of
        // either kind gives 2 or more.
        auto visibles = [&] {
            int n = m.visible(carta) ? 1 : 0;
            for (eng::Object* o : h.object("Canvas/NotificacionesSkin").transform().children())
                if (o->activeInHierarchy()) ++n;
            return n;
        };
        auto cartaVista = [&] { return h.platform().prefs().GetInt("Notificado") == 1; };
        auto skinVista = [&] { return h.platform().prefs().GetInt("NotificacionMostrada_2") == 1; };
        m.tocar("Canvas/Navegacion/BotonTienda");
        Tienda& t = h.component<Tienda>("Canvas/PanelTienda");
        if (c.cartaPrimero) t.ComprarCoinVentaja();
        else t.ComprarPlayerPlaya();
        ASSERT_EQ(visibles(), 1);
        ASSERT_TRUE(c.cartaPrimero ? cartaVista() : skinVista());
        h.frames(3);
        if (c.cartaPrimero) t.ComprarPlayerPlaya();
        else t.ComprarCoinVentaja();
        EXPECT_EQ(visibles(), 1);
        EXPECT_FALSE(c.cartaPrimero ? skinVista() : cartaVista()) << "recorded before it was seen";
        int maximo = 0;
        auto durante = [&](double segundos) {
            // Checks after every frame, at 60 to the second, so even an overlap of one frame is
            // caught. maximo lives outside the lambda and carries over between calls.
            for (int i = 0; i < static_cast<int>(segundos * 60); ++i) {
                h.frames(1);
                maximo = std::max(maximo, visibles());
            }
        };
        // Until the first one's time is up (3 frames of it already went), the second waits.
        durante(c.primeroDura - 0.15);
        EXPECT_FALSE(c.cartaPrimero ? skinVista() : cartaVista());
        // Long enough for the rest of the first notice and all of the second: with the card first,
        // about 0.1 s remains, then 2 s for the skin's.
        durante(3.5);
        EXPECT_EQ(maximo, 1) << "two notices on the spot at once";
        EXPECT_TRUE(cartaVista());
        EXPECT_TRUE(skinVista());
        EXPECT_EQ(visibles(), 0);
    }
}

TEST(UpgradeCards, ANoticeThatCannotBeSeenIsNotCountedAsShown) {
    Menu m([](PlayerData& d) { d.CoinData = 5000; });
    // The notice moved into a hidden panel, as scene data might put it.
    m.h().object("Canvas/NotificacionCoin").transform().setParent(&m.h().object("Canvas/PanelOpcion"));
    m.tocar("Canvas/Navegacion/BotonTienda");
    m.h().component<Tienda>("Canvas/PanelTienda").ComprarCoinVentaja();
    // The unlock and the saved purchase do not depend on the notice: the entry appears although
    // nothing was shown, recorded or sounded.
    EXPECT_TRUE(m.h().object("Canvas/PanelHabilidades/Tarjeta/Lista/EntradaCoin").activeSelf());
    EXPECT_EQ(m.h().platform().prefs().GetInt("Notificado"), 0);
    EXPECT_FALSE(m.h().component<CoinVentajaManager>("Gestores/CoinVentajaManager").Notificado);
    EXPECT_EQ(m.sonidos("notificar"), 0u);
    EXPECT_EQ(m.disco()["CoinVentajaData"], 1);
}

TEST(UpgradeCards, ALevelUpWhoseSaveFailsChargesNothingAndPlaysNothing) {
    Menu m([](PlayerData& d) {
        poseerTodo(d);
        // Enough for the first price of 500, so only the failed write can stop this level-up.
        d.CoinData = 600;
    }, "Jugar", /*comprobarErrores=*/false);
    abrirTarjeta(m, kTarjetas[0]);
    // Armed after the card is open, right before the tap, so that the level-up's own save is the
    // write that fails.
    m.h().platform().fs().failNextWrite();
    m.tocar("Canvas/PanelCoinVentaja/Tarjeta/BotonNivel");
    EXPECT_EQ(m.sonidos("nivel"), 0u);
    EXPECT_TRUE(m.visible("Canvas/PanelFalloGuardado"));
    auto& card = m.h().component<CoinVentajaManager>("Gestores/CoinVentajaManager");
    // Balance and level must be unchanged in the card, on its label, on disk and in the live
    // record; a change left in any one would let them drift apart.
    EXPECT_EQ(card.CoinVentaja, 600);
    EXPECT_EQ(card.NivelCoinVentaja, 0);
    EXPECT_EQ(m.text("Canvas/PanelCoinVentaja/Tarjeta/TextNivel"), "0");
    EXPECT_EQ(m.disco()["CoinData"], 600);
    EXPECT_EQ(PlayerData::Instance().NivelCoinVentajaData, 0);
}

TEST(UpgradeCards, SceneDataThatBindsALevelButtonToItsCardAgainIsRejected) {
    // Builds a scene where the card already names its button through EscudoNivelBoton. With atar
    // true, the button's onClick also calls the card's level method, a second binding for the same
    // tap.
    auto escena = [](bool atar) {
        nlohmann::json boton = {{"type", "Button"}, {"onClick", nlohmann::json::array()}};
        if (atar) boton["onClick"].push_back({{"target", "Carta"}, {"method", "ActualizarNivelEscudo"}});
        return nlohmann::json{{"objects",
                               {{{"name", "Boton"}, {"components", {boton}}},
                                {{"name", "Carta"},
                                 {"components", {{{"type", "EscudoManager"}, {"EscudoNivelBoton", "Boton"}}}}}}}}
            .dump();
    };
    // The control case: the same scene without the extra binding gives no faults, so the single
    // fault below comes from that binding.
    FixtureAssets ok({{"scenes/S.json", escena(false)}});
    EXPECT_EQ(std::make_shared<eng::AssetLibrary>(ok.root)->validateAll(), std::vector<std::string>{});
    FixtureAssets doble({{"scenes/S.json", escena(true)}});
    auto faltas = std::make_shared<eng::AssetLibrary>(doble.root)->validateAll();
    // Must be an ASSERT, because the next lines read faltas[0].
    ASSERT_EQ(faltas.size(), 1u);
    EXPECT_NE(faltas[0].find("scenes/S.json"), std::string::npos);
    EXPECT_NE(faltas[0].find("charge twice"), std::string::npos);
}
