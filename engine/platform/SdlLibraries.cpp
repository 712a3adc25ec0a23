/*
 * Opens each library with dlopen and fills a table of its function pointers, so callers reach
 * SDL's add-ons through these tables instead of linking to them. A table is handed out only when
 * every name in it was found.
 */
#include "engine/platform/SdlLibraries.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace eng::sdl {

namespace {

// Fills every pointer of `api` from the library, or leaves it unusable (nullptr returned).
template <typename Api, typename Fill>
const Api* open(const char* soname, Fill fill) {
    // Each table type has its own static, set on the first call; a failure is kept too, so it is
    // neither retried nor logged again.
    static const Api* opened = [&]() -> const Api* {
        void* lib = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = ::dlerror();
            log::warningf("No se pudo cargar {}: {}", soname, why ? why : "?");
            return nullptr;
        }
        static Api api;
        std::string missing;
        // Goes through all names before giving up, so one warning lists everything missing.
        fill(api, [&](const char* name) {
            void* f = ::dlsym(lib, name);
            if (!f) missing += std::string(missing.empty() ? "" : ", ") + name;
            return f;
        });
        if (!missing.empty()) {
            log::warningf("{} no tiene {}", soname, missing);
            return nullptr;
        }
        return &api;
    }();
    return opened;
}

#define PJ_SDL_RESOLVE(name) api.name = reinterpret_cast<decltype(api.name)>(find(#name));

}  // namespace

const Ttf* ttf() {
    return open<Ttf>(PJ_SDL_TTF_SONAME, [](Ttf& api, auto find) { PJ_SDL_TTF_FUNCTIONS(PJ_SDL_RESOLVE) });
}

const Image* image() {
    return open<Image>(PJ_SDL_IMAGE_SONAME, [](Image& api, auto find) { PJ_SDL_IMAGE_FUNCTIONS(PJ_SDL_RESOLVE) });
}

const Mixer* mixer() {
    return open<Mixer>(PJ_SDL_MIXER_SONAME, [](Mixer& api, auto find) { PJ_SDL_MIXER_FUNCTIONS(PJ_SDL_RESOLVE) });
}

}  // namespace eng::sdl
