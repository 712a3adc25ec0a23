/*
 * Brings quality levels into range before storing them, so 9 becomes 5 and -1 becomes 0.
 */
#include "engine/platform/Device.h"

#include <algorithm>

namespace eng {

namespace {
int clampQuality(int level) { return std::clamp(level, IDevice::kLowestQuality, IDevice::kHighestQuality); }
}  // namespace

void DesktopDevice::setQualityLevel(int level) { quality_ = clampQuality(level); }

void FakeDevice::setQualityLevel(int level) {
    quality_ = clampQuality(level);
    // Counts calls, so setting the same level again still adds one.
    ++qualityChanges_;
}

ScreenArea FakeDevice::safeArea() const { return hasSafe_ ? safe_ : ScreenArea{0, 0, screen_.x, screen_.y}; }

}  // namespace eng
