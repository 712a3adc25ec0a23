/*
 * Holds the process's real services and a separate pointer to the set callers see, so another set
 * can stand in front of the real one without ending it. g_real owns the services; g_current points
 * into them, at an installed set, or nowhere, and lookups then fall back to g_real. Neither
 * pointer is locked, so calls must not overlap across threads.
 */
#include "engine/platform/Platform.h"

#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PageOpener.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveQueue.h"

namespace eng {
namespace {

// The pointers in set aim at this object's own members, so it has to stay at one address for as
// long as it lives.
struct RealServices {
    RealServices(const std::filesystem::path& folder, RealPlatformOptions options)
        : saves(fs), prefs(folder, fs), random(std::random_device{}()) {
        set.dataFolder = folder;
        set.fs = &fs;
        set.saves = &saves;
        set.prefs = &prefs;
        set.clock = &clock;
        set.random = &random;
        set.adverts = &adverts;
        set.pages = options.openPages ? static_cast<IPageOpener*>(&browser) : &recordedPages;
        set.device = &device;
    }

    RealFileSystem fs;  // declared before prefs and saves, which write through it when destroyed
    SaveQueue saves;
    FilePreferences prefs;
    RealClock clock;
    Random random;
    FakeAdverts adverts;
    RealPageOpener browser;
    RecordingPageOpener recordedPages;
    DesktopDevice device;
    Platform set;
};

RealServices* g_real = nullptr;
Platform* g_current = nullptr;

}  // namespace

Platform& useRealPlatform(const std::filesystem::path& dataFolder, RealPlatformOptions options) {
    // Built before the old services go: a constructor that throws leaves them in place.
    auto next = std::make_unique<RealServices>(dataFolder, options);
    shutdownPlatform();
    g_real = next.release();
    g_current = &g_real->set;
    return *g_current;
}

Platform& platform() {
    if (g_current) return *g_current;
    if (!g_real) return useRealPlatform(resolveDataFolder(std::nullopt));
    g_current = &g_real->set;
    return *g_current;
}

Platform* currentPlatform() {
    if (g_current) return g_current;
    return g_real ? &g_real->set : nullptr;
}

void shutdownPlatform() {
    if (!g_real) return;
    // Every save is on disk before the process goes on to exit.
    g_real->saves.flush();
    // A failed last write must not stop the release below; destroying prefs flushes once more.
    try {
        g_real->prefs.flush();
    } catch (const std::exception& e) {
        log::errorf("preferences were not saved: {}", e.what());
    }
    // A set put in by installPlatform stays current when the real one goes.
    if (g_current == &g_real->set) g_current = nullptr;
    delete g_real;
    g_real = nullptr;
}

// Takes no ownership of next. The result is null when nothing was current, and passing it back
// restores that state.
Platform* installPlatform(Platform* next) {
    Platform* previous = g_current;
    g_current = next;
    return previous;
}

void deliverPlatformCallbacks() {
    Platform* p = g_current ? g_current : (g_real ? &g_real->set : nullptr);
    if (p && p->adverts) p->adverts->deliver();
}

}  // namespace eng
