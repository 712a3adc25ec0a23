// Every label of every scene in the build list against what it is drawn on: 4.5:1 at
// least, the contrast that keeps small text readable on a phone in daylight.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/PlayerData.h"
#include "menu_support.h"

namespace {

float Lineal(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminancia(eng::Color c) { return 0.2126f * Lineal(c.r) + 0.7152f * Lineal(c.g) + 0.0722f * Lineal(c.b); }
eng::Color Sobre(eng::Color arriba, eng::Color abajo) {
    const float a = arriba.a;
    return {arriba.r * a + abajo.r * (1 - a), arriba.g * a + abajo.g * (1 - a), arriba.b * a + abajo.b * (1 - a), 1};
}

}  // namespace

static double Contraste(eng::Color a, eng::Color b) {
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(UiContrast, TheRatioFollowsTheUsualFormula) {
    EXPECT_NEAR(Contraste({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0, 1e-3);
    EXPECT_NEAR(Contraste({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0, 1e-6);
    // White on the level buttons' light cyan fails; dark navy on it passes.
    EXPECT_LT(Contraste({1, 1, 1, 1}, {0.2f, 0.76f, 0.71f, 1}), 4.5);
    EXPECT_GT(Contraste({0.063f, 0.086f, 0.169f, 1}, {0.2f, 0.76f, 0.71f, 1}), 4.5);
}

// The ground under a label is its own and its ancestors' images, nearest on top, over the
// camera's background; the label's colour is blended over that.
TEST(UiContrast, EveryLabelOfEverySceneReadsAgainstWhatItIsDrawnOn) {
    const auto escenas = eng::AssetLibrary::shared()->buildList();
    ASSERT_GT(escenas.size(), 5u);
    for (const std::string& escena : escenas) {
        eng::Harness h;
        menutest::Registro([](PlayerData& d) { d.PuntoPlayerTutorialData = 3; });
        h.loadScene(escena);
        const eng::Camera* cam = eng::Camera::main(h.world());
        const eng::Color fondo = cam ? cam->backgroundColor : eng::Color{0, 0, 0, 1};
        int vistos = 0;
        for (eng::Text* t : h.world().findObjectsOfType<eng::Text>(true)) {
            eng::Object& o = t->object();
            if (!o.getComponentInParent<eng::Canvas>()) continue;
            // An ancestor's image is under the label only where the label stands on it (a
            // level's caption hangs below its button, on the row).
            const eng::Vec2 centro = h.ui().rectOf(o).center();
            std::vector<eng::Color> capas;
            for (eng::Transform* tr = &o.transform(); tr; tr = tr->parent())
                if (auto* img = tr->object().getComponent<eng::Image>(); img && img->enabled() && img->color.a > 0 &&
                                                                          h.ui().rectOf(tr->object()).contains(centro))
                    capas.push_back(img->color);
            eng::Color suelo = fondo;
            for (auto it = capas.rbegin(); it != capas.rend(); ++it) suelo = Sobre(*it, suelo);
            const double r = Contraste(Sobre(t->color, suelo), suelo);
            ++vistos;
            EXPECT_GE(r, 4.5) << escena << ": '" << o.path() << "' (\"" << t->text.substr(0, 24) << "\") reads at "
                              << r << ":1";
        }
        EXPECT_GT(vistos, 0) << escena;
        PlayerData::ResetInstanceForTests();
    }
}
