/*
 * Keeps a number inside a range and maps it to and from positions on a track. A pointer becomes a
 * fraction of the track, then a value through setValue, which constrains and notifies;
 * updateVisuals goes the other way, from value to fraction to anchors. The stored value is
 * constrained again on reading, so a range changed later still holds.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::constrain(float v) const {
    // The range may be given reversed, but clamp needs its bounds in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN fails every comparison and would pass through clamp unchanged.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Rounding can leave a fractional range: in 0..2.6, 2.6 rounds to 3 and is brought back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::setValue(float v) {
    // Taken through value(), so the comparison is with what was readable under the current range,
    // not the raw stored number.
    float before = value();
    value_ = constrain(v);
    if (value_ == before) return;
    onValueChanged.invoke(this);
    valueChanged(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also right for a reversed range: 8 in 10..0 is -2 / -10 = 0.2.
    return clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::setValueFromPointer(Vec2 p, const Rect& track) {
    // Stays 0 for an unknown direction, as it does for a track without length.
    float t = 0;
    switch (static_cast<SliderDirection>(direction)) {
        case SliderDirection::LeftToRight: t = track.w > 0 ? (p.x - track.x) / track.w : 0; break;
        // Track from 100 to 300, pointer at 250: 50 / 200 = 0.25. Pointers past the ends give
        // fractions outside 0..1, which setNormalizedValue clamps.
        case SliderDirection::RightToLeft: t = track.w > 0 ? (track.right() - p.x) / track.w : 0; break;
        case SliderDirection::BottomToTop: t = track.h > 0 ? (track.bottom() - p.y) / track.h : 0; break;
        case SliderDirection::TopToBottom: t = track.h > 0 ? (p.y - track.y) / track.h : 0; break;
    }
    setNormalizedValue(t);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    // The fill spans from the starting edge to t; the handle has both anchors at t, so its length
    // along the track comes from its own sizeDelta. Right to left at t = 0.25, the fill covers
    // 0.75..1 and the handle sits at 0.75.
    auto place = [&](RectTransform& r, bool isFill) {
        switch (static_cast<SliderDirection>(direction)) {
            case SliderDirection::LeftToRight:
                r.anchorMin = {isFill ? 0 : t, 0};
                r.anchorMax = {t, 1};
                break;
            case SliderDirection::RightToLeft:
                r.anchorMin = {1 - t, 0};
                r.anchorMax = {isFill ? 1 : 1 - t, 1};
                break;
            case SliderDirection::BottomToTop:
                r.anchorMin = {0, isFill ? 0 : t};
                r.anchorMax = {1, t};
                break;
            case SliderDirection::TopToBottom:
                r.anchorMin = {0, 1 - t};
                r.anchorMax = {1, isFill ? 1 : 1 - t};
                break;
        }
    };
    if (auto* f = fillRect.tryGet()) place(*f, true);
    if (auto* h = handleRect.tryGet()) place(*h, false);
}

void Slider::declare(Fields<Slider>& f) {
    f.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::setValue);
}

}  // namespace eng
