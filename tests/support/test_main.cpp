#include <gtest/gtest.h>

#include "engine/core/Log.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PJ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PJ_ASAN 1
#endif

#ifdef PJ_ASAN
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Mesa keeps its driver's caches in the driver's own globals and does not free them when SDL
// closes the GL library: once unmapped, LeakSanitizer sees them unreferenced and reports them
// from "<unknown module>", where no suppression can name them. The sanitizer suite keeps the GL
// libraries (and only those) mapped until exit; every other library closes as usual, and
// anything the game itself leaks still reports.
extern "C" int dlclose(void* handle) {
    static const char* const gl[] = {"/dri/", "_dri.so", "libGL.so", "libGLX", "libEGL", "libglapi", "libGLdispatch",
                                     "libgallium"};
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
        for (const char* name : gl)
            if (std::strstr(map->l_name, name)) return 0;
    using Close = int (*)(void*);
    static const Close next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    return next(handle);
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; stderr noise would hide real failures.
    eng::log::setStderrEnabled(false);
    return RUN_ALL_TESTS();
}
