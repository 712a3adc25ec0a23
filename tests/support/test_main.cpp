#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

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

namespace {

// Process-wide state a test must leave as it found it: one that does not poisons every
// later test of the same process (a test program run whole), and is named for it. The state
// is put back, so the tests after it still say what they say.
class GlobalStateGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        w_ = eng::Camera::screenWidth();
        h_ = eng::Camera::screenHeight();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (eng::Camera::screenWidth() == w_ && eng::Camera::screenHeight() == h_) return;
        offenders_.push_back(std::string(info.test_suite_name()) + "." + info.name() + " left the screen size at " +
                             std::to_string(eng::Camera::screenWidth()) + "x" +
                             std::to_string(eng::Camera::screenHeight()));
        eng::Camera::setScreenSize(w_, h_);
    }
    bool report() const {
        for (const std::string& o : offenders_) std::fprintf(stderr, "[  GLOBAL  ] %s\n", o.c_str());
        return offenders_.empty();
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<std::string> offenders_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; stderr noise would hide real failures.
    eng::log::setStderrEnabled(false);
    auto* guard = new GlobalStateGuard;  // owned by gtest's listener list
    ::testing::UnitTest::GetInstance()->listeners().Append(guard);
    const int result = RUN_ALL_TESTS();
    return guard->report() ? result : 1;
}
