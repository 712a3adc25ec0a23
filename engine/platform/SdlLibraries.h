#pragma once
// SDL's font, image and mixer libraries, opened the first time a window, an offscreen
// renderer or real audio needs one. A headless run draws and plays nothing, and with
// their own dependencies (font shaping, image codecs, music synthesisers) loading them
// at process start cost a third of a headless start.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace eng::sdl {

#define PJ_SDL_TTF_FUNCTIONS(X)                                                                       \
    X(TTF_Init) X(TTF_Quit) X(TTF_OpenFont) X(TTF_CloseFont) X(TTF_FontHeight) X(TTF_FontLineSkip)    \
    X(TTF_SizeUTF8) X(TTF_RenderUTF8_Blended) X(TTF_RenderUTF8_Blended_Wrapped) X(TTF_SetFontWrappedAlign)

#define PJ_SDL_IMAGE_FUNCTIONS(X) X(IMG_Init) X(IMG_Load) X(IMG_SavePNG)

#define PJ_SDL_MIXER_FUNCTIONS(X)                                                                     \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_QuickLoad_RAW) \
    X(Mix_FreeChunk) X(Mix_PlayChannel) X(Mix_HaltChannel) X(Mix_Playing) X(Mix_Volume)

#define PJ_SDL_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;

struct Ttf {
    PJ_SDL_TTF_FUNCTIONS(PJ_SDL_FUNCTION_POINTER)
};
struct Image {
    PJ_SDL_IMAGE_FUNCTIONS(PJ_SDL_FUNCTION_POINTER)
};
struct Mixer {
    PJ_SDL_MIXER_FUNCTIONS(PJ_SDL_FUNCTION_POINTER)
};

#undef PJ_SDL_FUNCTION_POINTER

// Their error texts are SDL_GetError's (IMG_GetError and the like are macros for it).
// The library's functions, opened on the first call and kept for the process; nullptr when
// it cannot be opened (said once in a warning), so the caller goes on without it.
const Ttf* ttf();
const Image* image();
const Mixer* mixer();

}  // namespace eng::sdl
