// The flame on the play button burns on the button, never up over the game's title,
// at a phone size and at landscape window sizes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/BotonPaneles.h"
#include "menu_support.h"
#include "support/ShotFile.h"
#include "support/OffscreenView.h"

TEST(MenuFire, FlameStaysBelowTheTitleAtPhoneAndLandscapeSizes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Size {
        int w, h;
    };
    for (Size size : {Size{540, 960}, Size{960, 540}, Size{1280, 720}}) {
        eng::Harness h;
        menutest::Registro([](PlayerData& d) { d.PuntoPlayerTutorialData = 3; });
        eng::SdlRenderer renderer(eng::SdlRenderer::Mode::Offscreen, size.w, size.h);
        eng::RenderSystem render(renderer);
        h.world().addSystem(&render);
        h.ui().setScreenSize(size.w, size.h);
        h.loadScene("Jugar");
        h.seconds(3);  // long past the first flames' lifetime
        const eng::Rect titulo = h.ui().rectOf(h.object("Canvas/Titulo"));
        const eng::Rect boton = h.ui().rectOf(h.object("Canvas/Juego/BotonInfinito"));
        const eng::Camera* cam = eng::Camera::main(h.world());
        ASSERT_NE(cam, nullptr);
        std::vector<eng::ParticleSystem*> llamas;
        h.object("Canvas/Juego/BotonInfinito/FuegoJugar").getComponentsInChildren(llamas, true);
        ASSERT_FALSE(llamas.empty());
        size_t vistas = 0;
        for (eng::ParticleSystem* ps : llamas)
            for (const auto& p : ps->particles()) {
                eng::Vec3 mundo = ps->worldSpace ? eng::Vec3(p.position) : ps->transform().transformPoint(eng::Vec3(p.position));
                eng::Vec2 s = cam->worldToScreen(mundo);
                ++vistas;
                EXPECT_GT(s.y, titulo.y + titulo.h) << size.w << "x" << size.h << ": a flame over the title";
                EXPECT_GT(s.x, boton.x) << size.w << "x" << size.h;
                EXPECT_LT(s.x, boton.x + boton.w) << size.w << "x" << size.h;
            }
        EXPECT_GT(vistas, 10u) << size.w << "x" << size.h << ": the button does not burn";
        h.world().removeSystem(&render);
        PlayerData::ResetInstanceForTests();
    }
}

namespace {

struct Foto {
    SDL_Surface* s = nullptr;
    ~Foto() {
        if (s) SDL_FreeSurface(s);
    }
    // Pixels of a flame's colours (orange to yellow, bright) within a box of the picture.
    int llamas(eng::Rect caja) const {
        int n = 0;
        for (int y = std::max(0, int(caja.y)); y < std::min(s->h, int(caja.bottom())); ++y)
            for (int x = std::max(0, int(caja.x)); x < std::min(s->w, int(caja.right())); ++x) {
                Uint32 v = 0;
                std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                            s->format->BytesPerPixel);
                Uint8 r, g, b;
                SDL_GetRGB(v, s->format, &r, &g, &b);
                if (r > 200 && g > 40 && g < 215 && b < 90) ++n;
            }
        return n;
    }
};

}  // namespace

// A flame takes the layer of what it decorates: the play button's goes with the button
// when the level map hides it, and a level-5 upgrade card's burns over the card's
// backdrop, bright, instead of under it.
TEST(MenuFire, FlamesDrawInTheLayerOfWhatTheyDecorate) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Size {
        int w, h;
    };
    for (Size size : {Size{540, 960}, Size{960, 540}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        eng::Harness h;
        menutest::Registro([](PlayerData& d) {
            d.PuntoPlayerTutorialData = 3;
            d.TurboCantidadData = 1;
            d.TurboNivelData = 5;
            // Every mission already rewarded: no coin flies in across the pictures.
            d.RecompensaDadaData = std::vector<bool>(PlayerData::kMisiones, true);
            d.MisionCompletadaData = std::vector<bool>(PlayerData::kMisiones, true);
        });
        testshots::OffscreenView pantalla(h, size.w, size.h);
        h.ui().setScreenSize(size.w, size.h);
        h.loadScene("Jugar");
        h.seconds(1);
        const eng::Camera& cam = *eng::Camera::main(h.world());
        auto foto = [&](Foto& f, const std::string& nombre) {
            const auto file = testshots::file("pillarjump-screens", "fuego_" + nombre + "_" + std::to_string(size.w) + "x" +
                                                                      std::to_string(size.h) + ".png");
            ASSERT_TRUE(pantalla.savePng(file.string()));
            f.s = IMG_Load(file.string().c_str());
            ASSERT_NE(f.s, nullptr);
        };
        // Where the play button's flames burn: from its middle up past its top edge.
        const eng::Rect boton = h.ui().rectOf(h.object("Canvas/Juego/BotonInfinito"));
        const eng::Rect zonaJugar{boton.x, boton.y - boton.h * 0.5f, boton.w, boton.h};
        Foto menu;
        foto(menu, "menu");
        EXPECT_GT(menu.llamas(zonaJugar), 20) << "the play button does not burn";

        h.component<BotonPaneles>("Gestores/BotonPaneles").PanelNivelesAbrir();
        h.seconds(1);
        Foto mapa;
        foto(mapa, "mapa");
        // Below the gold rings of the map's levels, which reach down near the button in landscape.
        eng::Rect bajoFila = zonaJugar;
        const float fila = h.ui().rectOf(h.object("Canvas/PanelNiveles/Fila/Contenido/Nivel01")).bottom() + 3;
        if (fila > bajoFila.y) {
            bajoFila.h -= fila - bajoFila.y;
            bajoFila.y = fila;
        }
        ASSERT_GT(bajoFila.h, boton.h * 0.2f);
        EXPECT_EQ(mapa.llamas(bajoFila), 0) << "the hidden play button's flame burns over the level map";
        h.component<BotonPaneles>("Gestores/BotonPaneles").PanelNivelesCerrar();

        h.component<BotonPaneles>("Gestores/BotonPaneles").PanelTurbobril();
        h.seconds(1);
        Foto tarjeta;
        foto(tarjeta, "tarjeta");
        const eng::Vec2 fuego = cam.worldToScreen(h.object("Canvas/PanelTurbo/Tarjeta/Fuego").transform().position());
        const float lado = cam.pixelsPerUnit() * 1.5f;
        EXPECT_GT(tarjeta.llamas({fuego.x - lado / 2, fuego.y - lado, lado, lado * 1.2f}), 20)
            << "the level-5 card's flame is not seen";
        h.world().removeSystem(&pantalla.render);
        PlayerData::ResetInstanceForTests();
    }
}
