#include "engine/app/Application.h"

#include <SDL.h>

#include <filesystem>

#include <cstdio>

#include <charconv>

#include <chrono>

#include <fmt/format.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Needs the world's build list already set, since both the default scene and a numeric choice are
// read from it. Throws Error for an index out of range or an unknown name.
std::string startScene(World& world, const AppOptions& o) {
    if (!o.scene) return world.sceneNameAt(0);
    const std::string& s = *o.scene;
    // Text made only of digits is taken as a build index, never as a scene name. With 5 scenes,
    // "4" gives the last one and "5" throws with the range "0 to 4".
    bool numeric = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    if (numeric) {
        const size_t count = world.buildList().size();
        size_t index = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
        // A number too large for size_t comes back as an error from from_chars, so it is refused
        // here like any index past the end. An empty build list refuses every index.
        if (ec != std::errc() || end != s.data() + s.size() || index >= count) {
            // Keeps a very long argument from flooding the message: 24 characters are shown whole,
            // 25 become the first 20 and "...".
            const std::string shown = s.size() > 24 ? s.substr(0, 20) + "..." : s;
            throw Error(count ? fmt::format("--scene {}: there is no scene at that build index; the build list has "
                                            "{} scenes, 0 to {}", shown, count, count - 1)
                              : fmt::format("--scene {}: the build list is empty", shown));
        }
        return world.sceneNameAt(static_cast<int>(index));
    }
    if (!world.assets().hasScene(s)) throw Error("unknown scene '" + s + "'");
    return s;
}

// Mouse and touch both become UI pointers; keys go to the scene's shortcuts.
void routeEvent(const SDL_Event& e, UiSystem& ui, Renderer& r) {
    // Kept between calls because the wheel case below needs a position from an earlier event.
    static Vec2 lastMouse;
    if (e.type == SDL_MOUSEMOTION) lastMouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
        lastMouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports a touch as a mouse event marked SDL_TOUCH_MOUSEID. The finger cases
            // handle touches, so without this test one touch would press twice, as pointer 0 and
            // as a finger.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                ui.pointerDown(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                ui.pointerUp(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                ui.pointerMove(0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The mouse is pointer 0, so fingers start at 1: the low 16 bits plus one give 1 to
            // 65536. Finger id 0x10003 becomes 4.
            int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
            // SDL gives finger positions as fractions of the window, so they are scaled to pixels:
            // x 0.5 on a 540 wide renderer is 270.
            Vec2 p{e.tfinger.x * r.width(), e.tfinger.y * r.height()};
            if (e.type == SDL_FINGERDOWN) ui.pointerDown(id, p);
            else if (e.type == SDL_FINGERUP) ui.pointerUp(id, p);
            else ui.pointerMove(id, p);
            break;
        }
        case SDL_KEYDOWN:
            // The system's auto-repeat is dropped, so a held key counts as one press until it is
            // released.
            if (!e.key.repeat) ui.keyDown(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: ui.keyUp(SDL_GetKeyName(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: ui.textInput(e.text.text); break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The wheel turns where the pointer last was, in the game's pixels as the
            // renderer hands mouse events over.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // A flipped wheel reports its amounts negated, and the sign turns them back: a flipped
            // y of 1 reaches the UI as -1.
            ui.wheel(lastMouse, {sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)});
            break;
        }
        default: break;
    }
}

// While the stand-in advert covers the screen it takes the pointer and keys.
// Releases still reach the UI too, so nothing held before the advert stays held.
void routeToAdvert(const SDL_Event& e, LocalAdverts& ad, UiSystem& ui, Renderer& r) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                ad.pointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                ad.pointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            routeEvent(e, ui, r);
            break;
        case SDL_FINGERDOWN: ad.pointerDown({e.tfinger.x * r.width(), e.tfinger.y * r.height()}); break;
        case SDL_FINGERUP:
            ad.pointerUp({e.tfinger.x * r.width(), e.tfinger.y * r.height()});
            routeEvent(e, ui, r);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) ad.keyDown(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: routeEvent(e, ui, r); break;
        default: break;
    }
}

// "local" or "none"; anything else is refused by the command line.
std::string advertMode(const AppOptions& o) {
    // An explicit choice wins over the default. The warning below can therefore only come from
    // "local" asked for together with headless, as the headless default is already "none".
    std::string mode = o.ads.value_or(o.headless || o.offscreen ? "none" : "local");
    if (mode == "local" && o.headless) {
        log::warning("--ads local needs a window or --offscreen; headless runs have no adverts");
        mode = "none";
    }
    return mode;
}

}  // namespace

// Returns 0 after a normal run, 2 when the data folder, the services or the first scene fail, 3
// when the renderer cannot be made, and 4 when the screenshot cannot be saved.
int runApplication(const AppOptions& o) {
    std::filesystem::path folder;
    Platform* started = nullptr;
    try {
        folder = resolveDataFolder(o.dataDir);
        started = &useRealPlatform(folder, {.openPages = !o.headless && !o.offscreen});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pillarjump: %s\n", e.what());
        return 2;
    }
    Platform& services = *started;
    // Seeded before any scene loads, so random draws made while loading follow the seed too.
    if (o.seed) services.random->seed(*o.seed);
    log::info("Datos en " + folder.string());

    RenderOptions ro;
    ro.backend = o.headless ? RenderOptions::Null : (o.offscreen ? RenderOptions::Offscreen : RenderOptions::Window);
    ro.width = o.width;
    ro.height = o.height;
    if (o.screenshot && o.headless) log::warning("--screenshot needs --offscreen or a window; --headless draws nothing");

    std::unique_ptr<Renderer> renderer;
    try {
        renderer = makeRenderer(ro);
    } catch (const std::exception& e) {
        log::error(std::string("No se pudo abrir la ventana: ") + e.what() +
                   " (without a display, try --offscreen or --headless)");
        // The platform is already up at this point, so this early return has to shut it down
        // itself.
        shutdownPlatform();
        return 3;
    }
    if (o.headless || o.offscreen) useNullAudio();
    else useSdlAudio();

    if (auto* desktop = dynamic_cast<DesktopDevice*>(services.device))
        desktop->setScreenSize({static_cast<float>(renderer->width()), static_cast<float>(renderer->height())});
    // Declared outside the world's block because services.adverts keeps a bare pointer to it; it
    // must live until shutdownPlatform has run.
    std::unique_ptr<LocalAdverts> localAdverts;
    if (advertMode(o) == "local") {
        std::vector<std::string> placements;
        try {
            placements = projectSettings().adverts.placements;
        } catch (const std::exception& e) {
            // Unreadable settings do not stop the run; the adverts are then made with an empty
            // list of placements.
            log::error(e.what());
        }
        localAdverts = std::make_unique<LocalAdverts>(std::move(placements));
        services.adverts = localAdverts.get();
    }

    int code = 0;
    {
        auto owned = std::make_unique<World>();
        World& world = *owned;
        RenderSystem render(*renderer);
        world.addSystem(&render);
        {
            UiSystem ui(world);
            // First frames place things by the screen (fly-in icons start from a point of
            // the layout), so the size is known before the first scene, not at the first draw.
            ui.setScreenSize(renderer->width(), renderer->height());
            Camera::setScreenSize(renderer->width(), renderer->height());
            // Captures ui and world by reference, so no frame may be drawn after the inner block
            // closes and ui is gone.
            render.addOverlay([&](Renderer& r) { ui.draw(world, r); });
            if (localAdverts) render.addOverlay([&](Renderer& r) { localAdverts->draw(r); });
            try {
                // The order matters: startScene reads the build list, and the caller's hook must
                // finish with the save files before a scene can read them.
                world.setBuildList(world.assets().buildList());
                if (o.beforeFirstScene) o.beforeFirstScene();
                world.loadSceneImmediately(startScene(world, o));
            } catch (const std::exception& e) {
                log::error(e.what());
                // A nonzero code keeps the loop from starting, yet the teardown below still runs.
                code = 2;
            }
            // Null for a renderer that is not SDL's. Such a run gets no input events and ends by
            // its frame limit or by the world asking to quit.
            auto* sdl = dynamic_cast<SdlRenderer*>(renderer.get());
            bool window = ro.backend == RenderOptions::Window;
            bool typing = false;
            std::vector<SDL_Event> events;
            auto last = std::chrono::steady_clock::now();
            long frame = 0;
            while (code == 0 && !world.quitRequested() && (!o.frames || frame < *o.frames)) {
                double dt = 1.0 / 60.0;
                if (sdl) {
                    events.clear();
                    bool open = sdl->pumpEvents(events);
                    for (auto& e : events) {
                        // Asked again for each event, so if one event closes the advert, the next
                        // in the same batch goes to the UI.
                        if (localAdverts && localAdverts->showing()) routeToAdvert(e, *localAdverts, ui, *renderer);
                        else routeEvent(e, ui, *renderer);
                    }
                    if (!open) break;
                }
                if (window) {
                    // Real frame time, bounded so a stall (a dragged window) is not a leap.
                    auto now = std::chrono::steady_clock::now();
                    // A 2 s stall counts as 0.1 s and a 1 ms frame as 1/240 s. Runs without a
                    // window keep the fixed 1/60 s, so the same number of frames always covers the
                    // same game time.
                    dt = std::clamp(std::chrono::duration<double>(now - last).count(), 1.0 / 240, 0.1);
                    last = now;
                    // SDL is told only when the wish changes, not on every frame.
                    if (ui.wantsTextInput() != typing) {
                        typing = ui.wantsTextInput();
                        if (typing) SDL_StartTextInput();
                        else SDL_StopTextInput();
                    }
                }
                if (localAdverts) localAdverts->advance(dt);
                // The frame follows the window's size; the device answers with the size drawn last.
                if (auto* desktop = dynamic_cast<DesktopDevice*>(services.device))
                    desktop->setScreenSize({static_cast<float>(renderer->width()), static_cast<float>(renderer->height())});
                world.frame(dt);
                ++frame;
                if (o.afterFrame) o.afterFrame(world, frame);
            }
            // Saved before the scene is torn down, while the renderer is still alive.
            if (o.screenshot && !o.headless) {
                if (renderer->savePng(*o.screenshot)) log::info("Captura guardada en " + *o.screenshot);
                else {
                    log::error("No se pudo guardar la captura en " + *o.screenshot);
                    code = 4;
                }
            }
            // Quitting removes the scene as a scene change would, so handlers see tearingDown().
            try {
                world.shutdown(o.endsProcess);
            } catch (const std::exception& e) {
                log::error(e.what());
            }
        }
        // Locals are destroyed in reverse order, so render goes before the world and must be
        // detached first.
        world.removeSystem(&render);
        if (o.endsProcess) (void)owned.release();
    }
    shutdownAudio();
    renderer.reset();
    shutdownPlatform();  // before the local adverts it may point at go
    return code;
}

}  // namespace eng
