#pragma once
// Headless test harness: a world over real (or fixture) scene data, a fresh
// temporary data folder, fixed 1/60 s frames, and handy readers for labels,
// logs, files and preferences. Same seed, same run.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ScopedPlatform.h"

namespace eng {

class AssetLibrary;
class Text;
class Button;
class UiSystem;

struct HarnessOptions {
    std::filesystem::path assets;  // empty: the game's assets/
    uint32_t seed = 1;
    bool echoLog = false;          // also print the log to stderr
    double frameSeconds = 1.0 / 60.0;  // what frames(), seconds() and runUntil() feed each frame
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    World& world() { return *world_; }
    UiSystem& ui() { return *ui_; }
    ScopedPlatform& platform() { return platform_; }
    log::Capture& log() { return log_; }

    static constexpr double kFrame = 1.0 / 60.0;

    void loadScene(const std::string& name);
    void frames(int n = 1);
    void seconds(double s);
    // Steps frames until `done` holds; false if it never did within `maxSeconds`.
    bool runUntil(const std::function<bool()>& done, double maxSeconds);

    // Scripted input on the fixed-step clock: `action` runs right before fixed
    // step `step` (step n covers game time n*20 ms to (n+1)*20 ms), whatever
    // the frame time; clicks, presses, releases and UI pointer calls made in it
    // act at once.
    void atFixedStep(int64_t step, std::function<void()> action);
    int64_t fixedSteps() const;  // fixed steps run so far
    // Steps whole frames until at least `n` more fixed steps have run (what a
    // mover in the fixed step needs to show a change).
    void steps(int n);

    // Objects by name or "Root/Child" path, inactive ones included; throws when absent.
    Object& object(const std::string& path);
    Object* tryObject(const std::string& path);
    template <typename T>
    T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw Error("object '" + path + "' has no such component");
        return *c;
    }
    std::string text(const std::string& path);

    // Taps and holds through the UI's hit testing, handled in the next frame's
    // input phase; a button covered by a panel does not get them. Buttons that
    // are not on a canvas are driven directly, in the same phase.
    void click(const std::string& buttonPath);
    void press(const std::string& buttonPath);
    void release(const std::string& buttonPath);

    std::filesystem::path dataFile(const std::string& name) const;
    bool hasFile(const std::string& name) const;
    std::string readFile(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& bytes);

private:
    ScopedPlatform platform_;
    log::Capture log_;
    std::unique_ptr<World> world_;
    std::unique_ptr<UiSystem> ui_;
    std::map<std::string, int> heldPointers_;
    int nextPointer_ = 1001;  // 1000 is the UI's own pointer for taps
    double frame_;
    bool scripted_ = false;  // inside an atFixedStep action
    // Button input for buttons off any canvas: now inside a scripted action,
    // else in the next input phase.
    void input(std::function<void()> action);
};

}  // namespace eng
