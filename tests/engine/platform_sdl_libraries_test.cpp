#include <gtest/gtest.h>

#include "engine/platform/SdlLibraries.h"

namespace {

// Every function a window or real audio calls is found in its library: a name that
// is only a macro over another function (IMG_GetError is SDL_GetError) would leave the
// whole library unusable, and with it the text, the pictures or the sound.
TEST(SdlLibraries, EveryFunctionTheEngineCallsIsFoundInItsLibrary) {
    const eng::sdl::Ttf* ttf = eng::sdl::ttf();
    ASSERT_NE(ttf, nullptr);
#define PJ_EXPECT_FOUND(name) EXPECT_NE(api->name, nullptr) << #name;
    {
        auto api = ttf;
        PJ_SDL_TTF_FUNCTIONS(PJ_EXPECT_FOUND)
    }
    const eng::sdl::Image* image = eng::sdl::image();
    ASSERT_NE(image, nullptr);
    {
        auto api = image;
        PJ_SDL_IMAGE_FUNCTIONS(PJ_EXPECT_FOUND)
    }
    const eng::sdl::Mixer* mixer = eng::sdl::mixer();
    ASSERT_NE(mixer, nullptr);
    {
        auto api = mixer;
        PJ_SDL_MIXER_FUNCTIONS(PJ_EXPECT_FOUND)
    }
#undef PJ_EXPECT_FOUND
    // Opened once: the same table every time.
    EXPECT_EQ(eng::sdl::ttf(), ttf);
    EXPECT_EQ(eng::sdl::mixer(), mixer);
}

}  // namespace
