// The flame on the play button burns on the button, never up over the game's title,
// at a phone size and at landscape window sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "menu_support.h"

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
        h.object("Efectos/FuegoJugar").getComponentsInChildren(llamas, true);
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
