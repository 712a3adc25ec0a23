// What the menu draws over what: notices and the rating banner never over a title or a
// close button, reward icons under the open panels on their way from the origin to the
// counter, from the very first frame of a game that opens on the menu.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/BotonPaneles.h"
#include "game/shop/AddBoton.h"
#include "game/shop/CoinMovent.h"
#include "menu_support.h"
#include "support/ShotFile.h"
#include "support/OffscreenView.h"

namespace {

using testshots::at;
using testshots::Pixel;

// The coin icon's yellow (#ffd60a), give or take the renderer's blending.
bool amarilloMoneda(Pixel p) { return p.r > 220 && p.g > 180 && p.g < 235 && p.b < 70; }

// Every object under `o` in drawing order: a later one draws over an earlier one.
void ordenDeDibujo(const eng::Object& o, std::map<const eng::Object*, int>& orden) {
    orden[&o] = static_cast<int>(orden.size());
    for (const eng::Object* c : o.transform().children()) ordenDeDibujo(*c, orden);
}

bool dentroDe(const eng::Object& o, const eng::Object& ancestro) {
    for (const eng::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->object() == &ancestro) return true;
    return false;
}

using Abrir = std::function<void(eng::Harness&)>;

std::vector<std::pair<const char*, Abrir>> Vistas() {
    auto bp = [](void (BotonPaneles::*m)()) {
        return [m](eng::Harness& h) { (h.component<BotonPaneles>("Gestores/BotonPaneles").*m)(); };
    };
    auto add = [](void (AddBoton::*m)()) {
        return [m](eng::Harness& h) { (h.component<AddBoton>("Gestores/AddBoton").*m)(); };
    };
    return {
        {"menu", [](eng::Harness&) {}},
        {"tienda", bp(&BotonPaneles::PanelTiendaAbril)},
        {"ventajas", bp(&BotonPaneles::PanelHabilidadesAbril)},
        {"estrella", bp(&BotonPaneles::PanelEstrellaVentajaAbril)},
        {"rebote", bp(&BotonPaneles::PanelReboteAbril)},
        {"coin", bp(&BotonPaneles::PanelCoinAbril)},
        {"escudo", bp(&BotonPaneles::PanelEscudoAbril)},
        {"corazon", bp(&BotonPaneles::PanelCorazonbril)},
        {"turbo", bp(&BotonPaneles::PanelTurbobril)},
        {"skins", bp(&BotonPaneles::PanelSkinAbril)},
        {"misiones", bp(&BotonPaneles::PanelMisionesAbril)},
        {"opciones", bp(&BotonPaneles::PanelOpcionesAbril)},
        {"niveles", bp(&BotonPaneles::PanelNivelesAbrir)},
        {"anuncios_corazones", add(&AddBoton::AbrilPanelCorazones)},
        {"anuncios_monedas", add(&AddBoton::AbrilPanelAmarillo)},
        {"anuncios_cristales", add(&AddBoton::AbrilPanelRebote)},
    };
}

void TodoPoseido(PlayerData& d) {
    d.PuntoPlayerTutorialData = 3;
    d.PartidasJugadasData = 5;  // the rating banner is offered
    d.CoinVentajaData = 1;
    d.CantidaddEscudoData = 1;
    d.TurboCantidadData = 1;
    d.EstrellaVentajaData = 1;
    d.CorazonVentaja = 1;
    d.VentajaRebotesData = 1;
}

}  // namespace

// Unlock notices come at any moment (a purchase in the shop, a mission's reward) and the
// rating banner stands in the menu: whatever panel is open, none of them may hide a
// title or a close button drawn under it.
TEST(MenuOverlays, NoNoticeOrBannerCoversATitleOrACloseButton) {
    std::vector<std::string> avisos = {"Canvas/NotificacionEstrella", "Canvas/NotificacionCoin",
                                       "Canvas/NotificacionEscudo", "Canvas/CorazonNotificacion",
                                       "Canvas/NotificacionTurbo"};
    for (auto [w, alto] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{1280, 720}}) {
        for (const auto& [nombre, abrir] : Vistas()) {
            menutest::Menu m(TodoPoseido);
            eng::Harness& h = *m.harness;
            h.ui().setScreenSize(w, alto);
            abrir(h);
            for (const auto& a : avisos) h.object(a).setActive(true);
            for (eng::Object* c : h.object("Canvas/NotificacionesSkin").transform().children()) c->setActive(true);
            h.frames(2);
            ASSERT_TRUE(h.object("Canvas/PanelCalificar").activeInHierarchy());

            std::map<const eng::Object*, int> orden;
            ordenDeDibujo(h.object("Canvas"), orden);
            std::vector<const eng::Object*> tapas, marcas;
            for (const auto& [o, i] : orden) {
                if (!o->activeInHierarchy()) continue;
                const std::string& n = o->name();
                if (n == "Titulo" || n == "Cerrar" || n == "BotonNivelesCerrar") marcas.push_back(o);
                if (o->path() == "Canvas/PanelCalificar" || std::find(avisos.begin(), avisos.end(), o->path()) != avisos.end() ||
                    (o->transform().parent() && o->transform().parent()->object().path() == "Canvas/NotificacionesSkin"))
                    tapas.push_back(o);
            }
            // The notices' own titles are theirs to cover; they show one at a time.
            std::erase_if(marcas, [&](const eng::Object* mk) {
                return std::any_of(tapas.begin(), tapas.end(), [&](const eng::Object* t) { return dentroDe(*mk, *t); });
            });
            ASSERT_GT(marcas.size(), 0u);
            for (const eng::Object* t : tapas)
                for (const eng::Object* mk : marcas) {
                    if (orden[t] < orden[mk]) continue;
                    const eng::Rect sobre = h.ui().rectOf(const_cast<eng::Object&>(*t)).intersect(
                        h.ui().rectOf(const_cast<eng::Object&>(*mk)));
                    EXPECT_TRUE(sobre.w < 1 || sobre.h < 1)
                        << t->path() << " covers " << mk->path() << " in " << nombre << " at " << w << "x" << alto;
                }
        }
    }
}

// The reward icons fly from the origin to their counter under whatever panel is open:
// where the shop's card stands, the card is what shows.
TEST(MenuOverlays, RewardIconsFlyFromTheOriginToTheCounterUnderAnOpenPanel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::Harness h;
    menutest::Registro([](PlayerData& d) {
        d.PuntoPlayerTutorialData = 3;
        d.CoinMovimientoData = 1;
        // Missions already rewarded: their grants would start fly-ins of their own.
        d.RecompensaDadaData = std::vector<bool>(PlayerData::kMisiones, true);
        d.MisionCompletadaData = std::vector<bool>(PlayerData::kMisiones, true);
    });
    testshots::OffscreenView pantalla(h, 540, 960);
    h.loadScene("Jugar");
    h.frames(1);
    eng::Object& recompensas = h.object("Canvas/Recompensas");
    ASSERT_EQ(recompensas.transform().children().size(), 2u);  // the origin and the first icon
    eng::Object& icono = *recompensas.transform().children().back();
    const eng::Vec2 origen = h.ui().screenCenterOf(h.object("Canvas/Recompensas/Origen"));
    const eng::Vec2 contador = h.ui().screenCenterOf(h.object("Canvas/Cabecera/Contadores/Monedas/Icono"));
    EXPECT_LT((h.ui().screenCenterOf(icono) - origen).length(), 3.0f);

    h.component<BotonPaneles>("Gestores/BotonPaneles").PanelTiendaAbril();
    const eng::Rect tarjeta = h.ui().rectOf(h.object("Canvas/PanelTienda/Tarjeta"));
    int bajoLaTarjeta = 0;
    eng::Vec2 ultimo = origen;
    eng::Ref<eng::Object> vivo(&icono);
    for (int f = 0; f < 120 && vivo; ++f) {
        h.frames(1);
        if (!vivo) break;
        ultimo = h.ui().screenCenterOf(icono);
        if (!tarjeta.contains(ultimo) || f % 8) continue;
        auto file = testshots::file("pillarjump-screens", "menu_vuelo_bajo_tienda_540x960.png");
        ASSERT_TRUE(pantalla.savePng(file.string()));
        SDL_Surface* shot = IMG_Load(file.string().c_str());
        ASSERT_NE(shot, nullptr);
        EXPECT_FALSE(amarilloMoneda(at(shot, static_cast<int>(ultimo.x), static_cast<int>(ultimo.y))))
            << "the icon shows over the shop's card at " << ultimo.x << "," << ultimo.y << ", " << file;
        SDL_FreeSurface(shot);
        ++bajoLaTarjeta;
    }
    EXPECT_GT(bajoLaTarjeta, 0);
    EXPECT_FALSE(vivo) << "the icon never arrived";
    EXPECT_LT((ultimo - contador).length(), 20.0f);
    h.world().removeSystem(&pantalla.render);
    PlayerData::ResetInstanceForTests();
}

// A game that opens on the menu: the fly-in starts in the scene's first frame, before
// anything has been drawn, and its first icon still starts at the origin on screen.
TEST(MenuOverlays, TheFirstIconOfAGameThatOpensOnTheMenuStartsAtTheOrigin) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::Vec2 origen;
    {
        eng::Harness h;
        menutest::Registro([](PlayerData& d) { d.PuntoPlayerTutorialData = 3; });
        h.ui().setScreenSize(960, 540);
        h.loadScene("Jugar");
        h.frames(1);
        origen = h.ui().screenCenterOf(h.object("Canvas/Recompensas/Origen"));
    }
    PlayerData::ResetInstanceForTests();

    const auto carpeta = testshots::file("pillarjump-screens", "datos_primer_vuelo");
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    {
        nlohmann::json registro = {{"PuntoPlayerTutorialData", 3}, {"CoinMovimientoData", 1}};
        registro["RecompensaDadaData"] = std::vector<bool>(PlayerData::kMisiones, true);
        registro["MisionCompletadaData"] = std::vector<bool>(PlayerData::kMisiones, true);
        std::ofstream(carpeta / "PlayerData.json") << registro.dump();
    }
    const auto file = testshots::file("pillarjump-screens", "menu_primer_vuelo_960x540.png");
    eng::AppOptions o;
    o.dataDir = carpeta.string();
    o.offscreen = true;
    o.width = 960;
    o.height = 540;
    o.frames = 2;
    o.scene = "Jugar";
    o.screenshot = file.string();
    ASSERT_EQ(eng::runApplication(o), 0);
    eng::Camera::setScreenSize(540, 960);
    PlayerData::ResetInstanceForTests();
    std::filesystem::remove_all(carpeta);

    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(amarilloMoneda(at(shot, static_cast<int>(origen.x), static_cast<int>(origen.y))))
        << "no coin at the origin " << origen.x << "," << origen.y << " in " << file;
    SDL_FreeSurface(shot);
}

// The menu has no character, yet its experience bar is the player's: the record's
// experience towards the next level, drawn filled that far.
TEST(MenuOverlays, TheMenuExperienceBarShowsTheRecordsExperienceTowardsTheNextLevel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    menutest::Menu m([](PlayerData& d) {
        d.NivelPlayerData = 4;
        d.ExperienciaData = 6;
        d.ExperienciaObtenidaData = 6;
        d.ExperienciPorNivelData = 10;
    });
    eng::Harness& h = *m.harness;
    testshots::OffscreenView pantalla(h, 540, 960);
    h.frames(2);
    const std::string barra = "Canvas/Cabecera/BarraExperiencia";
    EXPECT_FLOAT_EQ(h.component<eng::Slider>(barra).normalizedValue(), 0.6f);

    auto file = testshots::file("pillarjump-screens", "menu_barra_experiencia_540x960.png");
    ASSERT_TRUE(pantalla.savePng(file.string()));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    const eng::Rect r = h.ui().rectOf(h.object(barra));
    const int y = static_cast<int>(r.y + r.h / 2);
    // The fill's teal (#33c2b5) up to 60 %, the bar's dark ground past it.
    auto relleno = [](Pixel p) { return p.g > 150 && p.b > 140 && p.r < 110; };
    EXPECT_TRUE(relleno(at(shot, static_cast<int>(r.x + r.w * 0.3f), y))) << file;
    EXPECT_TRUE(relleno(at(shot, static_cast<int>(r.x + r.w * 0.55f), y))) << file;
    EXPECT_FALSE(relleno(at(shot, static_cast<int>(r.x + r.w * 0.7f), y))) << file;
    SDL_FreeSurface(shot);
    h.world().removeSystem(&pantalla.render);
}

// While a map level launches (4 s of take-off), the levels after it still look locked:
// dimmed and labelled so, exactly as before the tap.
TEST(MenuOverlays, LockedLevelsLookLockedThroughALevelsLaunch) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    menutest::Menu m([](PlayerData& d) { d.NivelActualData = 0; });
    eng::Harness& h = *m.harness;
    testshots::OffscreenView pantalla(h, 540, 960);
    const std::string fila = "Canvas/PanelNiveles/Fila/Contenido/";
    h.click("Canvas/Juego/BotonNiveles");
    h.seconds(1);
    auto muestra = [&](const char* nombre) {
        auto file = testshots::file("pillarjump-screens", std::string("menu_niveles_") + nombre + "_540x960.png");
        EXPECT_TRUE(pantalla.savePng(file.string()));
        SDL_Surface* shot = IMG_Load(file.string().c_str());
        EXPECT_NE(shot, nullptr);
        const eng::Rect r = h.ui().rectOf(h.object(fila + "Nivel02"));
        // Inside the circle, below the number.
        const Pixel p = at(shot, static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h * 0.85f));
        SDL_FreeSurface(shot);
        return p;
    };
    const Pixel antes = muestra("antes");
    EXPECT_LT(antes.r, 200) << "a locked level is drawn dimmed";
    EXPECT_EQ(h.text(fila + "Nivel02/Estado"), "Bloqueado");
    h.click(fila + "Nivel01");
    h.frames(1);
    h.click(fila + "Nivel01");
    h.seconds(1);
    ASSERT_EQ(h.world().activeScene(), "Jugar");
    const Pixel durante = muestra("lanzando");
    EXPECT_NEAR(durante.r, antes.r, 3);
    EXPECT_NEAR(durante.g, antes.g, 3);
    EXPECT_NEAR(durante.b, antes.b, 3);
    EXPECT_EQ(h.text(fila + "Nivel02/Estado"), "Bloqueado");
    h.world().removeSystem(&pantalla.render);
}

// An icon says what its button or count is: the skins button shows a character, not the
// hearts' heart; the missions button a checklist, not the bounces' ring; the options
// button a gear, not a blank tile; a crystal is one purple star wherever it shows.
TEST(MenuOverlays, EachIconIsWhatItStandsFor) {
    menutest::Menu m;
    eng::Harness& h = *m.harness;
    auto imagen = [&](const std::string& ruta) { return h.object(ruta).getComponent<eng::Image>(); };
    auto mismo = [](const eng::Image* a, const eng::Image* b) {
        return a && b && a->shape == b->shape && a->color == b->color;
    };
    const std::string nav = "Canvas/Navegacion/", cab = "Canvas/Cabecera/Contadores/";
    EXPECT_FALSE(mismo(imagen(nav + "BotonSkins/Icono"), imagen(cab + "Corazones/Icono")));
    EXPECT_GE(h.object(nav + "BotonSkins/Icono").transform().children().size(), 2u) << "a face has eyes";
    EXPECT_FALSE(mismo(imagen(nav + "BotonMisiones/Icono"), imagen(cab + "Rebotes/Icono")));
    for (const char* b : {"BotonMisiones", "BotonOpciones"}) {
        const eng::Text* glifo = h.object(nav + b + "/Icono").getComponent<eng::Text>();
        ASSERT_NE(glifo, nullptr) << b;
        EXPECT_FALSE(glifo->text.empty()) << b;
        EXPECT_EQ(imagen(nav + b + "/Icono"), nullptr) << b << " keeps a blank tile";
    }
    EXPECT_EQ(h.text(nav + "BotonMisiones/Icono"), "☑");
    EXPECT_EQ(h.text(nav + "BotonOpciones/Icono"), "⚙");

    const eng::Image* cristal = imagen(cab + "Cristales/Icono");
    ASSERT_NE(cristal, nullptr);
    EXPECT_TRUE(mismo(cristal, imagen("Canvas/RebotesPanel/Tarjeta/Anuncio/Icono"))) << "Más cristales";
    eng::Object& vuela = h.world().instantiate(h.component<CoinMovent>("Gestores/CoinMovent").CristarlesPrefbs);
    EXPECT_TRUE(mismo(cristal, vuela.getComponent<eng::Image>())) << "the crystal fly-in";
}

// "Pantalla completa" opens the shop as a screen of its own: its card takes the whole
// height under the header, where the menu's shop is a card over the menu.
TEST(MenuOverlays, TheFullScreenShopFillsTheScreenUnderTheHeader) {
    for (auto [w, alto] : {std::pair{540, 960}, std::pair{960, 540}}) {
        menutest::Menu m;
        eng::Harness& h = *m.harness;
        h.ui().setScreenSize(w, alto);
        h.component<BotonPaneles>("Gestores/BotonPaneles").PanelTiendaAbril();
        h.frames(1);
        EXPECT_EQ(h.text("Canvas/PanelTienda/AbrirTiendaCompleta/Texto"), "Pantalla completa");
        const eng::Rect enMenu = h.ui().rectOf(h.object("Canvas/PanelTienda/Tarjeta"));
        h.click("Canvas/PanelTienda/AbrirTiendaCompleta");
        h.frames(2);
        ASSERT_EQ(h.world().activeScene(), "Tienda");
        const eng::Rect cabecera = h.ui().rectOf(h.object("Canvas/Cabecera"));
        const eng::Rect sola = h.ui().rectOf(h.object("Canvas/PanelTienda/Tarjeta"));
        EXPECT_GE(sola.y, cabecera.bottom() - 0.5f) << w;
        EXPECT_LE(sola.bottom(), alto + 0.5f) << w;
        EXPECT_GT(sola.h, 0.9f * (alto - cabecera.bottom())) << w;
        // A landscape window draws the shop scene at its own height, where the menu's card
        // is held to a portrait phone's: there the card under the header is all there is.
        if (alto < w) continue;
        EXPECT_GT(sola.h, 1.4f * enMenu.h) << w;
        EXPECT_GT(h.ui().rectOf(h.object("Canvas/PanelTienda/Tarjeta/Lista")).h, 1.4f * 0.76f * enMenu.h) << w;
    }
}
