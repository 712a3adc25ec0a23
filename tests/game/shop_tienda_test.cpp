/*
 * Drives the in-game shop through the menu UI: each test seeds a player record, taps rows of the
 * shop list and checks the outcome. The same purchase is followed in the header counters, the
 * sounds, the notices and the saved record, so a change that updates only some of them fails. The
 * tests cover successful and refused purchases, items already owned, a save that fails, and the
 * shop opened as a scene of its own. Helpers turn a row name into a full UI path and count the
 * writes of the player record.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/shop/Tienda.h"
#include "menu_support.h"

using menutest::Menu;

namespace {

// Ends in a slash because a row name is appended to it; the header paths below are complete as
// they stand.
const std::string kLista = "Canvas/PanelTienda/Tarjeta/Lista/Contenido/";
const std::string kMonedas = "Canvas/Cabecera/Contadores/Monedas/Valor";
const std::string kCorazones = "Canvas/Cabecera/Contadores/Corazones/Valor";
const std::string kCristales = "Canvas/Cabecera/Contadores/Cristales/Valor";

void abrirTienda(Menu& m) { m.tocar("Canvas/Navegacion/BotonTienda"); }
void comprar(Menu& m, const std::string& fila) { m.tocarEnLista(kLista + fila, kLista + fila + "/Comprar"); }

// The count covers every write the file system has recorded so far, so a caller takes it before an
// action and compares the difference.
size_t escrituras(Menu& m) {
    size_t n = 0;
    for (auto& p : m.h().platform().fs().writes())
        if (p.filename() == "PlayerData.json") ++n;
    return n;
}

}  // namespace

TEST(MenuShop, PurchasesShowInTheHeaderAtOnceAndSurviveARestart) {
    Menu m([](PlayerData& d) {
        d.CoinData = 3000;
        d.CristalData = 10;
    });
    abrirTienda(m);
    comprar(m, "Fila6Corazones");
    EXPECT_EQ(m.text(kCorazones), "6");
    // The hearts cost 100, leaving 2900. The next purchase adds 10 coins for one crystal, and 2910
    // is still shown as 2.9k, so only the saved record can tell the two balances apart.
    EXPECT_EQ(m.text(kMonedas), "2.9k");
    comprar(m, "Fila10Monedas");
    EXPECT_EQ(m.text(kCristales), "9");
    EXPECT_EQ(m.text(kMonedas), "2.9k");
    EXPECT_EQ(m.disco()["CoinData"], 2910);
    comprar(m, "FilaCoinVentaja");
    // 2910 less 2000 leaves 910, which the header shows in full, being under a thousand.
    EXPECT_EQ(m.text(kMonedas), "910");
    EXPECT_EQ(m.sonidos("gasto"), 3u);

    // The bought advantage leaves the shop and its card shows, with its notice.
    EXPECT_FALSE(m.visible(kLista + "FilaCoinVentaja"));
    EXPECT_TRUE(m.h().object("Canvas/PanelHabilidades/Tarjeta/Lista/EntradaCoin").activeSelf());
    EXPECT_TRUE(m.visible("Canvas/NotificacionCoin"));
    m.h().seconds(1.1);
    EXPECT_FALSE(m.visible("Canvas/NotificacionCoin"));

    auto disco = m.disco();
    EXPECT_EQ(disco["CoinData"], 910);
    EXPECT_EQ(disco["CristalData"], 9);
    EXPECT_EQ(disco["corazones"], 6);
    EXPECT_EQ(disco["CoinVentajaData"], 1);

    // The game starts again over the same data folder.
    PlayerData::ResetInstanceForTests();
    // The in-memory record has to be reset before this load, or the header could pass by showing
    // values that were never saved.
    m.h().loadScene("Jugar");
    m.h().frames(2);
    EXPECT_EQ(m.text(kMonedas), "910");
    EXPECT_EQ(m.text(kCorazones), "6");
    EXPECT_EQ(m.text(kCristales), "9");
    // Reads the row's own active flag, since the shop has not been opened in this scene and a
    // visibility check would not depend on the row.
    EXPECT_FALSE(m.h().object(kLista + "FilaCoinVentaja").activeSelf());
    EXPECT_TRUE(m.h().object("Canvas/PanelHabilidades/Tarjeta/Lista/EntradaCoin").activeSelf());
}

TEST(MenuShop, APriceTheBalanceMeetsIsPaidAndOneItFallsShortOfChangesNothing) {
    struct Caso {
        const char* fila;
        int monedas, cristales;
        bool compra;
        // Kept apart from compra because a refusal is not always heard: Fila6Corazones at 99 coins
        // shows the panel without the sound.
        bool sonidoInsuficiente;
        int monedasDespues, cristalesDespues;
        const char* campo;  // the record field the purchase grants
        int valorDespues;
    };
    // Pairs such as FilaPlaya at 500 and 499 pin the comparison: an exact balance buys and ends at
    // 0, while one coin less leaves everything as it was.
    const Caso casos[] = {
        {"FilaPlaya", 500, 0, true, false, 0, 0, "PlayaData", 1},
        {"FilaPlaya", 499, 0, false, true, 499, 0, "PlayaData", 0},
        {"Fila6Corazones", 99, 0, false, false, 99, 0, "corazones", 0},
        {"Fila10Corazones", 189, 0, false, true, 189, 0, "corazones", 0},
        {"Fila10Monedas", 0, 1, true, false, 10, 0, "CoinData", 10},
        {"Fila50Monedas", 0, 4, false, true, 0, 4, "CoinData", 0},
        {"FilaConejo", 0, 300, true, false, 0, 0, "ConejoPlayerData", 1},
        {"FilaEscudo", 8000, 0, true, false, 0, 0, "CantidaddEscudoData", 1},
        {"FilaByakugan", 14999, 0, false, true, 14999, 0, "ByakuganData", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fila) + " with " + std::to_string(c.monedas) + " coins, " +
                     std::to_string(c.cristales) + " crystals");
        // A fresh menu for each case lets the sound counts below be absolute.
        Menu m([&](PlayerData& d) {
            d.CoinData = c.monedas;
            d.CristalData = c.cristales;
        });
        abrirTienda(m);
        // Taken after the shop opens, so that earlier saves do not count towards the purchase.
        const size_t antes = escrituras(m);
        comprar(m, c.fila);
        EXPECT_EQ(m.sonidos("gasto"), c.compra ? 1u : 0u);
        EXPECT_EQ(m.sonidos("insuficiente"), c.sonidoInsuficiente ? 1u : 0u);
        EXPECT_EQ(m.visible("Canvas/PanelInsuficiente"), !c.compra);
        EXPECT_EQ(escrituras(m), antes + (c.compra ? 1 : 0));
        auto disco = m.disco();
        EXPECT_EQ(disco["CoinData"], c.monedasDespues);
        EXPECT_EQ(disco["CristalData"], c.cristalesDespues);
        EXPECT_EQ(disco[c.campo], c.valorDespues);
        // A one-off item leaves the list once bought.
        EXPECT_EQ(m.h().object(kLista + c.fila).activeSelf(), !(c.compra && c.valorDespues == 1 && c.campo != std::string("CoinData")));
        m.h().seconds(1.05);
        EXPECT_FALSE(m.visible("Canvas/PanelInsuficiente"));
    }
}

TEST(MenuShop, TheInsufficientPanelGoesOneSecondAfterTheFirstOfSeveralTaps) {
    Menu m([](PlayerData& d) { d.CoinData = 10; });
    abrirTienda(m);
    comprar(m, "Fila10Corazones");
    m.h().seconds(0.5);
    comprar(m, "Fila10Corazones");
    m.h().seconds(0.45);
    // At 0.95 s the panel still shows. At 1.05 s it must be gone, although the second tap was only
    // 0.55 s earlier: a repeated tap does not restart the timer.
    EXPECT_TRUE(m.visible("Canvas/PanelInsuficiente"));
    m.h().seconds(0.1);
    EXPECT_FALSE(m.visible("Canvas/PanelInsuficiente"));
}

TEST(MenuShop, AnItemAlreadyOwnedIsRefusedWithNothingCharged) {
    Menu m([](PlayerData& d) {
        // Enough for both items, so the refusal can only come from owning them and not from the
        // balance.
        d.CoinData = 20000;
        d.PlayaData = 1;
        d.TurboCantidadData = 1;
    });
    abrirTienda(m);
    EXPECT_FALSE(m.h().object(kLista + "FilaPlaya").activeSelf());
    EXPECT_FALSE(m.h().object(kLista + "FilaTurbo").activeSelf());
    const size_t antes = escrituras(m);
    // Their rows are hidden; the handlers are reached another way.
    Tienda& t = m.h().component<Tienda>("Canvas/PanelTienda");
    t.ComprarPlayerPlaya();
    t.ComprarTurboVentaja();
    m.h().frames(1);
    // Comparing writes also catches a save that stores unchanged values, which the record checks
    // below would miss.
    EXPECT_EQ(escrituras(m), antes);
    EXPECT_EQ(m.sonidos("gasto"), 0u);
    EXPECT_FALSE(m.visible("Canvas/NotificacionTurbo"));
    auto disco = m.disco();
    EXPECT_EQ(disco["CoinData"], 20000);
    EXPECT_EQ(disco["PlayaData"], 1);
    EXPECT_EQ(disco["TurboCantidadData"], 1);
}

TEST(MenuShop, APurchaseWhoseSaveFailsIsUndoneShownAndSilent) {
    // Error checking is off because the failed save is expected to log an error, which is asserted
    // below.
    Menu m([](PlayerData& d) { d.CoinData = 1000; }, "Jugar", /*comprobarErrores=*/false);
    abrirTienda(m);
    // Armed after the shop opens and right before the tap, so the write that fails is the
    // purchase's own.
    m.h().platform().fs().failNextWrite();
    comprar(m, "FilaTurbo");
    EXPECT_EQ(m.sonidos("gasto"), 0u);
    EXPECT_TRUE(m.visible("Canvas/PanelFalloGuardado"));
    EXPECT_TRUE(m.h().object(kLista + "FilaTurbo").activeSelf());
    EXPECT_FALSE(m.visible("Canvas/NotificacionTurbo"));
    EXPECT_EQ(m.text(kMonedas), "1.0k");
    EXPECT_EQ(PlayerData::Instance().CoinData, 1000);
    EXPECT_EQ(PlayerData::Instance().TurboCantidadData, 0);
    Tienda& t = m.h().component<Tienda>("Canvas/PanelTienda");
    // The shop holds its own copies of the balance and the count. They must be rolled back with
    // the record, or the next attempt would start from a charged balance.
    EXPECT_EQ(t.CoinTienda, 1000);
    EXPECT_EQ(t.TurboCantidad, 0);
    EXPECT_EQ(m.disco()["CoinData"], 1000);
    EXPECT_TRUE(m.h().log().contains("No se pudo guardar la compra", eng::log::Level::Error));
    m.h().seconds(2.1);
    EXPECT_FALSE(m.visible("Canvas/PanelFalloGuardado"));

    // The next try goes through, charged once.
    comprar(m, "FilaTurbo");
    EXPECT_EQ(m.sonidos("gasto"), 1u);
    // The price is the whole 1000, so reaching 0 with a single spending sound shows that the
    // failed attempt took nothing.
    EXPECT_EQ(m.disco()["CoinData"], 0);
    EXPECT_EQ(m.disco()["TurboCantidadData"], 1);
    EXPECT_TRUE(m.visible("Canvas/NotificacionTurbo"));
}

TEST(ShopScene, TheShopSceneSellsWithItsOwnHubAndLeadsBackToTheMenu) {
    // Starts directly in the shop scene, where the panel is already open and needs no navigation
    // tap.
    Menu m([](PlayerData& d) { d.CoinData = 600; }, "Tienda");
    EXPECT_TRUE(m.visible("Canvas/PanelTienda"));
    comprar(m, "FilaPollo");
    EXPECT_EQ(m.disco()["PolloData"], 1);
    EXPECT_EQ(m.text(kMonedas), "100");  // the header reloaded through the scene's hub
    EXPECT_FALSE(m.visible(kLista + "FilaPollo"));
    m.tocar("Canvas/PanelTienda/Tarjeta/Cerrar");
    // Asserted rather than expected, because the final header check means nothing unless the menu
    // scene has become active.
    ASSERT_TRUE(m.h().runUntil([&] { return m.h().world().activeScene() == "Jugar"; }, 5));
    m.h().frames(2);
    EXPECT_EQ(m.text(kMonedas), "100");
}
