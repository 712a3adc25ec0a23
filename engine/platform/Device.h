#pragma once
// The device the game runs on, as the game asks about it.
#include "engine/core/Math.h"

namespace eng {

enum class DeviceKind { Handheld, Desktop, Console };

// A screen rectangle in pixels measured as anchors are: x from the left
// edge, y from the bottom edge.
struct ScreenArea {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ScreenArea&) const = default;
};

class IDevice {
public:
    static constexpr int kLowestQuality = 0;
    static constexpr int kHighestQuality = 5;

    virtual ~IDevice() = default;
    virtual DeviceKind kind() const = 0;
    virtual bool isIOS() const = 0;
    // Quality levels go from kLowestQuality to kHighestQuality; a level
    // outside is brought to the nearest end. The level set is the one read back.
    virtual int qualityLevel() const = 0;
    virtual void setQualityLevel(int level) = 0;
    // The game's screen in pixels (the frame the game draws, not the window
    // around it) and the part of it free of notches and rounded corners.
    virtual Vec2 screenSize() const = 0;
    virtual ScreenArea safeArea() const = 0;
};

// This machine: a desktop that is not iOS, whose safe area is the whole
// screen. The app keeps the screen size up to date.
class DesktopDevice : public IDevice {
public:
    DeviceKind kind() const override { return DeviceKind::Desktop; }
    bool isIOS() const override { return false; }
    int qualityLevel() const override { return quality_; }
    void setQualityLevel(int level) override;
    Vec2 screenSize() const override { return screen_; }
    ScreenArea safeArea() const override { return {0, 0, screen_.x, screen_.y}; }
    void setScreenSize(Vec2 size) { screen_ = size; }

private:
    int quality_ = 3;
    Vec2 screen_{540, 960};
};

// Tests: every answer is set by hand. Starts as the desktop does, with a
// 540x960 screen (the harness's) and the whole screen as the safe area
// until one is set.
class FakeDevice : public IDevice {
public:
    DeviceKind kind() const override { return kind_; }
    bool isIOS() const override { return ios_; }
    int qualityLevel() const override { return quality_; }
    void setQualityLevel(int level) override;
    Vec2 screenSize() const override { return screen_; }
    ScreenArea safeArea() const override;

    void setKind(DeviceKind k) { kind_ = k; }
    void setIOS(bool ios) { ios_ = ios; }
    void setScreenSize(Vec2 size) { screen_ = size; }
    void setSafeArea(ScreenArea area) {
        safe_ = area;
        hasSafe_ = true;
    }
    int qualityChanges() const { return qualityChanges_; }

private:
    DeviceKind kind_ = DeviceKind::Desktop;
    bool ios_ = false;
    int quality_ = 3;
    int qualityChanges_ = 0;
    Vec2 screen_{540, 960};
    ScreenArea safe_;
    bool hasSafe_ = false;
};

}  // namespace eng
