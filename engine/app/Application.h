#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {

class World;

struct AppOptions {
    std::optional<std::string> dataDir;
    bool headless = false;        // no window, no audio, fixed frame time 1/60 s
    bool offscreen = false;       // real frames without a window
    std::optional<long> frames;   // quit after this many frames
    std::optional<std::string> scene;  // name or build index; build index 0 otherwise
    std::optional<unsigned> seed;
    std::optional<std::string> screenshot;  // PNG of the last frame
    int width = 540;
    int height = 960;
    // Rewarded adverts: "local" (the drawn stand-in) or "none" (every load
    // fails). Unset: local in a window, none offscreen and headless.
    std::optional<std::string> ads;
    // Runs once the data folder and services are set up, before the first scene loads: the
    // game's own start-up checks of its save files.
    std::function<void()> beforeFirstScene;
    // Runs after every frame with the world and the frame's number (from 1): tests drive
    // the whole program through it as a player would.
    std::function<void(World&, long)> afterFrame;
    // The caller ends the process as soon as this returns: what the scene built is left for
    // the process's end to take back instead of being freed object by object.
    bool endsProcess = false;
};

// Runs the game until it quits; the process exit code.
int runApplication(const AppOptions& options);

}  // namespace eng
