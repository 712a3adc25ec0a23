// The loading scene drawn through the offscreen backend: the PNGs it writes
// are kept for anyone to look at, and the pixels where the label and the bar
// must be are checked.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/state/PlayerData.h"
#include "support/ShotFile.h"
#include "support/OffscreenView.h"

namespace {

using testshots::at;
using testshots::Pixel;

// No pixel passes two of these checks: yellow needs blue under 120 where bright needs it over 200,
// and dark needs red under 60 where the other two need it over 200.
bool bright(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool yellow(Pixel p) { return p.r > 200 && p.g > 160 && p.b < 120; }
bool dark(Pixel p) { return p.r < 60 && p.g < 60 && p.b < 90; }

}  // namespace

TEST(LoadingSceneRender, LabelAndBarShowTheProgressAtTwoScreenSizes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Size {
        int w, h;
    };
    for (Size size : {Size{540, 960}, Size{720, 1280}}) {
        PlayerData::ResetInstanceForTests();
        eng::Harness h;
        testshots::OffscreenView pantalla(h, size.w, size.h);
        // The same size as the offscreen view, so the rectangles read from the UI further down
        // index straight into the saved picture's pixels.
        h.ui().setScreenSize(size.w, size.h);
        h.loadScene("PantallaDeCarga");
        // Stop partway through the background load: the bar is part filled.
        ASSERT_TRUE(h.runUntil([&] { return h.text("Canvas/ProgressText") == "60%"; }, 5)) << size.w;
        auto file = testshots::file("pillarjump-screens", "loading_" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png");
        ASSERT_TRUE(pantalla.savePng(file.string()));

        SDL_Surface* shot = IMG_Load(file.string().c_str());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, size.w);
        EXPECT_EQ(shot->h, size.h);

        eng::Rect label = h.ui().rectOf(h.object("Canvas/ProgressText"));
        int brightInLabel = 0;
        // Looks at every second pixel both ways, so more than 20 hits stand for roughly 80 bright
        // pixels.
        for (int y = static_cast<int>(label.y); y < label.y + label.h; y += 2)
            for (int x = static_cast<int>(label.x); x < label.x + label.w; x += 2) brightInLabel += bright(at(shot, x, y));
        EXPECT_GT(brightInLabel, 20) << "no text drawn where the label is, " << file;

        // The rectangle spans the whole bar, not just its filled part: at 0.6 full, the sample 0.3
        // of the way along falls on the fill and the one at 0.9 on the dark rest.
        eng::Rect bar = h.ui().rectOf(h.object("Canvas/Barra/Relleno"));
        float fill = h.component<eng::Image>("Canvas/Barra/Relleno").fillAmount;
        EXPECT_NEAR(fill, 0.6f, 1e-4);
        int midY = static_cast<int>(bar.y + bar.h / 2);
        EXPECT_TRUE(yellow(at(shot, static_cast<int>(bar.x + bar.w * 0.3f), midY))) << file;
        EXPECT_TRUE(dark(at(shot, static_cast<int>(bar.x + bar.w * 0.9f), midY))) << file;
        SDL_FreeSurface(shot);
        // pantalla is declared after h and so is destroyed first; its render system leaves the
        // world while both still exist.
        h.world().removeSystem(&pantalla.render);
    }
    PlayerData::ResetInstanceForTests();
}
