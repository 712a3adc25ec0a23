// pillarjump: parse the flags, then hand over to the engine's loop.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "game/state/PlayerData.h"

namespace {

// The flag's value as a whole number from 0 to `max`; otherwise says, in words, what is wrong.
std::optional<unsigned long long> wholeNumber(const char* flag, const std::string& text, unsigned long long max) {
    unsigned long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const std::string shown = text.size() > 24 ? text.substr(0, 20) + "..." : text;
    if (ec == std::errc::invalid_argument || end != text.data() + text.size()) {
        std::fprintf(stderr, "%s expects a whole number from 0 to %llu, not \"%s\"\n", flag, max, shown.c_str());
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range || value > max) {
        std::fprintf(stderr, "%s %s is too large: the largest is %llu\n", flag, shown.c_str(), max);
        return std::nullopt;
    }
    return value;
}

// The sanitizer builds end the process the ordinary way, so that the leak checker sees
// whatever was not freed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// Once runApplication has returned, every save and the preferences are on disk and the
// scene is gone; what is left is memory (the scene data above all), which the system takes
// back at once, faster than freeing it piece by piece.
int endProcess(int code) {
    if (kLeakChecked) return code;
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"pillarjump: climb by bouncing from pillar to pillar"};
    eng::AppOptions o;
    std::string dataDir, scene, screenshot, window, ads;
    std::string frames, seed;
    cli.add_option("--data-dir", dataDir, "Folder for the save files and preferences");
    cli.add_flag("--headless", o.headless, "No window and no audio; fixed frame time of 1/60 s");
    cli.add_flag("--offscreen", o.offscreen, "Render real frames without a window");
    cli.add_option("--frames", frames, "Quit after this many frames");
    cli.add_option("--scene", scene, "Start in this scene (name or build index) instead of build index 0");
    cli.add_option("--seed", seed, "Seed of the game's random generator (0 to 4294967295)");
    cli.add_option("--screenshot", screenshot, "Write the last frame as a PNG");
    cli.add_option("--window", window, "Window size, WxH (default 540x960)");
    cli.add_option("--ads", ads, "Rewarded adverts: local (a drawn stand-in; the window default) or none")
        ->check(CLI::IsMember({"local", "none"}));
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) o.dataDir = dataDir;
    if (!scene.empty()) o.scene = scene;
    if (!screenshot.empty()) o.screenshot = screenshot;
    if (!ads.empty()) o.ads = ads;
    if (!frames.empty()) {
        auto n = wholeNumber("--frames", frames, std::numeric_limits<long>::max());
        if (!n) return 2;
        o.frames = static_cast<long>(*n);
    }
    if (!seed.empty()) {
        auto n = wholeNumber("--seed", seed, std::numeric_limits<uint32_t>::max());
        if (!n) return 2;
        o.seed = static_cast<unsigned>(*n);
    }
    // An unreadable record is kept aside before anything can save over it, whatever the first scene.
    o.beforeFirstScene = [] { PlayerData::RecoverUnreadableFile(); };
    o.endsProcess = !kLeakChecked;
    if (!window.empty()) {
        int w = 0, h = 0;
        if (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w < 90 || h < 160 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--window expects WxH, for instance 540x960\n");
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    return endProcess(eng::runApplication(o));
}
