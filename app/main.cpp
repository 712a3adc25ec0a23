// pillarjump: parse the flags, then hand over to the engine's loop.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "engine/app/Application.h"

int main(int argc, char** argv) {
    CLI::App cli{"pillarjump: climb by bouncing from pillar to pillar"};
    eng::AppOptions o;
    std::string dataDir, scene, screenshot, window, ads;
    long frames = -1;
    long long seed = -1;
    cli.add_option("--data-dir", dataDir, "Folder for the save files and preferences");
    cli.add_flag("--headless", o.headless, "No window and no audio; fixed frame time of 1/60 s");
    cli.add_flag("--offscreen", o.offscreen, "Render real frames without a window");
    cli.add_option("--frames", frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", scene, "Start in this scene (name or build index) instead of build index 0");
    cli.add_option("--seed", seed, "Seed of the game's random generator")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", screenshot, "Write the last frame as a PNG");
    cli.add_option("--window", window, "Window size, WxH (default 540x960)");
    cli.add_option("--ads", ads, "Rewarded adverts: local (a drawn stand-in; the window default) or none")
        ->check(CLI::IsMember({"local", "none"}));
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) o.dataDir = dataDir;
    if (!scene.empty()) o.scene = scene;
    if (!screenshot.empty()) o.screenshot = screenshot;
    if (!ads.empty()) o.ads = ads;
    if (frames >= 0) o.frames = frames;
    if (seed >= 0) o.seed = static_cast<unsigned>(seed);
    if (!window.empty()) {
        int w = 0, h = 0;
        if (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w < 90 || h < 160 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--window expects WxH, for instance 540x960\n");
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    return eng::runApplication(o);
}
