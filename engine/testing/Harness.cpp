/*
 * Drives a World and its UiSystem by stepping frames of one fixed length. Buttons under a Canvas
 * get pointer events through the UI, while others are called directly, either at once inside a
 * scripted step or through the world's input queue. Reading, testing for and writing data files
 * first wait for pending saves.
 */
#include "engine/testing/Harness.h"

#include <fstream>
#include <sstream>

#include "engine/scene/AssetLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Canvas.h"

namespace eng {

Harness::Harness(HarnessOptions options) : log_(options.echoLog), frame_(options.frameSeconds) {
    std::shared_ptr<AssetLibrary> assets =
        options.assets.empty() ? AssetLibrary::shared() : std::make_shared<AssetLibrary>(options.assets);
    // Seeded before the world exists, so random numbers drawn while it is built follow the seed
    // too.
    platform_.random().seed(options.seed);
    world_ = std::make_unique<World>(assets);
    world_->setBuildList(assets->buildList());
    ui_ = std::make_unique<UiSystem>(*world_);
    ui_->setScreenSize(540, 960);
}

Harness::~Harness() {
    // The UI was built on the world and has to go first.
    ui_.reset();
    world_.reset();
}

namespace {
bool onCanvas(Object& o) { return o.getComponentInParent<Canvas>() != nullptr; }
}  // namespace

void Harness::loadScene(const std::string& name) { world_->loadSceneImmediately(name); }

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(frame_);
}

void Harness::seconds(double s) {
    // Adding 0.5 rounds to the nearest microsecond. Frames are whole, so 0.01 s at 1/60 s a frame
    // still runs one full frame. Unscaled time is counted, so a paused game does not stall the
    // loop.
    int64_t target = world_->time().unscaledMicros + static_cast<int64_t>(s * 1e6 + 0.5);
    while (world_->time().unscaledMicros < target) world_->frame(frame_);
}

bool Harness::runUntil(const std::function<bool()>& done, double maxSeconds) {
    int64_t limit = world_->time().unscaledMicros + static_cast<int64_t>(maxSeconds * 1e6);
    // The condition is tested before the first frame and again after the last one, ahead of the
    // limit, so becoming true just as time runs out still counts.
    while (!done()) {
        if (world_->time().unscaledMicros >= limit) return false;
        world_->frame(frame_);
    }
    return true;
}

Object* Harness::tryObject(const std::string& path) { return world_->find(path, true); }

Object& Harness::object(const std::string& path) {
    Object* o = tryObject(path);
    if (!o) throw Error("no object '" + path + "' in scene '" + world_->activeScene() + "'");
    return *o;
}

std::string Harness::text(const std::string& path) { return component<Text>(path).text; }

void Harness::click(const std::string& buttonPath) {
    Ref<Button> b = &component<Button>(buttonPath);
    if (onCanvas(b->object())) {
        ui_->tap(b->object());
        return;
    }
    input([b] {
        // Tested again here because the button may be gone by the time a queued action runs.
        if (b) b->click();
    });
}

void Harness::press(const std::string& buttonPath) {
    Ref<Button> b = &component<Button>(buttonPath);
    if (onCanvas(b->object())) {
        // A held button keeps its own pointer, so several can be down at once: pressing A takes
        // 1001, B takes 1002, and A again reuses 1001. After a release the next press takes a new
        // number.
        int id = heldPointers_.count(buttonPath) ? heldPointers_[buttonPath] : (heldPointers_[buttonPath] = nextPointer_++);
        ui_->pointerDownOn(b->object(), id);
        return;
    }
    input([b] {
        if (b) b->press();
    });
}

void Harness::release(const std::string& buttonPath) {
    Ref<Button> b = &component<Button>(buttonPath);
    // A canvas button with no held pointer falls through to the direct call, which does nothing
    // unless the button is pressed.
    if (onCanvas(b->object()) && heldPointers_.count(buttonPath)) {
        ui_->pointerUpOn(b->object(), heldPointers_[buttonPath]);
        heldPointers_.erase(buttonPath);
        return;
    }
    input([b] {
        if (b) b->release();
    });
}

void Harness::input(std::function<void()> action) {
    if (scripted_) action();
    else world_->queueInput(std::move(action));
}

void Harness::atFixedStep(int64_t step, std::function<void()> action) {
    world_->queueInputAt(step * Time::kFixedStepMicros, [this, action = std::move(action)] {
        scripted_ = true;
        try {
            action();
        } catch (...) {
            // Left set, the flag would make later button input run at once instead of being
            // queued.
            scripted_ = false;
            throw;
        }
        scripted_ = false;
        // Canvas taps made by the action wait in the UI; handling them here lets the coming step
        // see them.
        ui_->handleQueuedInput();
    });
}

// Whole division: a step still under way is not counted.
int64_t Harness::fixedSteps() const { return world_->time().fixedMicros / Time::kFixedStepMicros; }

void Harness::steps(int n) {
    const int64_t target = fixedSteps() + n;
    // At a time scale of 0 no step ever runs: one frame, as frames(1) would.
    const double scale = world_->time().timeScale;
    if (scale <= 0) return world_->frame(frame_);
    // The frames that n steps should take, plus three spare: 4 steps at 1/60 s and scale 1 give
    // 4.8, cut to 4, so 7 frames. The cap ends the loop even if the game slows or stops its time
    // midway.
    const int64_t cap = static_cast<int64_t>(n * (Time::kFixedStepMicros / 1e6) / (frame_ * scale)) + 3;
    for (int64_t i = 0; fixedSteps() < target && i < cap; ++i) world_->frame(frame_);
}

std::filesystem::path Harness::dataFile(const std::string& name) const { return platform_.dataFolder() / name; }

// Saves are written off the frame thread: what the game saved is there once they are done.
bool Harness::hasFile(const std::string& name) const {
    platform_.saves().waitForWrites();
    return std::filesystem::exists(dataFile(name));
}

std::string Harness::readFile(const std::string& name) const {
    platform_.saves().waitForWrites();
    std::ifstream in(dataFile(name), std::ios::binary);
    if (!in) throw Error("no file '" + name + "' in the data folder");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Harness::writeFile(const std::string& name, const std::string& bytes) {
    platform_.saves().waitForWrites();  // a save still on its way would land over this
    std::ofstream out(dataFile(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace eng
