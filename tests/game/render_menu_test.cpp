// The menu drawn through the offscreen backend with every panel open in turn, at
// two phone sizes and a landscape window. The PNGs are kept for anyone to look at;
// the check is that each open panel's card lies wholly on screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/BotonPaneles.h"
#include "game/shop/AddBoton.h"
#include "menu_support.h"
#include "support/ShotFile.h"
#include "support/OffscreenView.h"

namespace {

// One row of the table below: nombre goes into the PNG's name and the failure messages, and abrir
// runs once the scene is loaded.
struct Vista {
    const char* nombre;
    const char* panel;  // shown, or null for the menu itself
    std::function<void(eng::Harness&)> abrir;
};

}  // namespace

TEST(MenuRender, EveryPanelFitsOnScreenAtPhoneAndLandscapeSizes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Turns a BotonPaneles method into an opener. Only the method pointer is captured; the
    // component is looked up when the opener runs, because each view gets a harness of its own and
    // a reference taken here would belong to none of them.
    auto bp = [](void (BotonPaneles::*m)()) {
        return [m](eng::Harness& h) { (h.component<BotonPaneles>("Gestores/BotonPaneles").*m)(); };
    };
    auto add = [](void (AddBoton::*m)()) {
        return [m](eng::Harness& h) { (h.component<AddBoton>("Gestores/AddBoton").*m)(); };
    };
    // Rows whose path ends in Tarjeta measure the card inside the panel; niveles, insuficiente and
    // aviso measure the panel object itself. The last three rows switch their object on directly
    // instead of going through a menu method.
    const std::vector<Vista> vistas = {
        {"menu", nullptr, [](eng::Harness&) {}},
        {"tienda", "Canvas/PanelTienda/Tarjeta", bp(&BotonPaneles::PanelTiendaAbril)},
        {"ventajas", "Canvas/PanelHabilidades/Tarjeta", bp(&BotonPaneles::PanelHabilidadesAbril)},
        {"estrella", "Canvas/PanelEstrella/Tarjeta", bp(&BotonPaneles::PanelEstrellaVentajaAbril)},
        {"rebote", "Canvas/PanelRebote/Tarjeta", bp(&BotonPaneles::PanelReboteAbril)},
        {"coin", "Canvas/PanelCoinVentaja/Tarjeta", bp(&BotonPaneles::PanelCoinAbril)},
        {"escudo", "Canvas/PanelEscudoVentaja/Tarjeta", bp(&BotonPaneles::PanelEscudoAbril)},
        {"corazon", "Canvas/PanelCorazon/Tarjeta", bp(&BotonPaneles::PanelCorazonbril)},
        {"turbo", "Canvas/PanelTurbo/Tarjeta", bp(&BotonPaneles::PanelTurbobril)},
        {"skins", "Canvas/panelskin/Tarjeta", bp(&BotonPaneles::PanelSkinAbril)},
        {"misiones", "Canvas/PanelMisiones/Tarjeta", bp(&BotonPaneles::PanelMisionesAbril)},
        {"opciones", "Canvas/PanelOpcion/Tarjeta", bp(&BotonPaneles::PanelOpcionesAbril)},
        {"niveles", "Canvas/PanelNiveles", bp(&BotonPaneles::PanelNivelesAbrir)},
        {"anuncios_corazones", "Canvas/CorazonPanel/Tarjeta", add(&AddBoton::AbrilPanelCorazones)},
        {"anuncios_monedas", "Canvas/RebotesAmarillosPanel/Tarjeta", add(&AddBoton::AbrilPanelAmarillo)},
        {"anuncios_cristales", "Canvas/RebotesPanel/Tarjeta", add(&AddBoton::AbrilPanelRebote)},
        {"conversacion", "Canvas/PanelConversacion/Tarjeta",
         [](eng::Harness& h) { h.object("Canvas/PanelConversacion").setActive(true); }},
        {"insuficiente", "Canvas/PanelInsuficiente", [](eng::Harness& h) { h.object("Canvas/PanelInsuficiente").setActive(true); }},
        {"aviso", "Canvas/NotificacionCoin", [](eng::Harness& h) { h.object("Canvas/NotificacionCoin").setActive(true); }},
    };
    struct Size {
        int w, h;
    };
    // Three sizes times 19 views make 57 runs, each with its own PNG, such as
    // menu_tienda_540x960.png.
    for (Size size : {Size{540, 960}, Size{720, 1280}, Size{960, 540}}) {
        for (const Vista& v : vistas) {
            // A fresh harness for each view, so a panel opened by one row cannot still be open in
            // the next.
            eng::Harness h;
            // The record is filled in before loadScene, so the scene's objects already find these
            // values when they start.
            menutest::Registro([](PlayerData& d) {
                d.PuntoPlayerTutorialData = 3;
                d.CoinData = 12345;
                d.CristalData = 420;
                d.corazones = 7;
                d.Rebote = 999;
                d.NivelPlayerData = 4;
                d.ExperienciaObtenidaData = 6;
                d.CoinVentajaData = 1;
                d.NivelCoinVentajaData = 2;
                d.CantidaddEscudoData = 1;
                d.TurboCantidadData = 1;
                d.TurboNivelData = 5;
                d.EstrellaVentajaData = 1;
                d.CorazonVentaja = 1;
                d.VentajaRebotesData = 1;
                d.PlayaData = 1;
            });
            testshots::OffscreenView pantalla(h, size.w, size.h);
            h.ui().setScreenSize(size.w, size.h);
            h.loadScene("Jugar");
            h.frames(2);
            v.abrir(h);
            h.frames(6);
            auto file = testshots::file("pillarjump-screens", "menu_" + std::string(v.nombre) + "_" + std::to_string(size.w) +
                                                                 "x" + std::to_string(size.h) + ".png");
            ASSERT_TRUE(pantalla.savePng(file.string()));
            // The plain menu has no card to measure, so its picture is saved and the bounds are
            // skipped.
            if (!v.panel) continue;
            // A panel that never opened could still have a rectangle that fits, so being shown is
            // checked first. A failure here ends the whole test, while the bounds below only
            // record theirs and let the other views run.
            ASSERT_TRUE(h.object(v.panel).activeInHierarchy()) << v.nombre;
            eng::Rect r = h.ui().rectOf(h.object(v.panel));
            // Half a pixel of slack on each side absorbs rounding: on a 540 wide screen a right
            // edge at 540.4 passes and one at 540.6 fails. The width alone in the message tells
            // the sizes apart, since 540, 720 and 960 all differ.
            EXPECT_GE(r.x, -0.5f) << v.nombre << " " << size.w;
            EXPECT_GE(r.y, -0.5f) << v.nombre << " " << size.w;
            EXPECT_LE(r.x + r.w, size.w + 0.5f) << v.nombre << " " << size.w;
            EXPECT_LE(r.y + r.h, size.h + 0.5f) << v.nombre << " " << size.w;
        }
    }
}
