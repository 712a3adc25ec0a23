#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Rect.h"

namespace eng {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between minValue and maxValue shown by a fill and a handle. The fill
// rectangle is anchored from the start to the value, the handle at the value;
// dragging anywhere on the slider sets the value from the pointer along the
// fill's parent (the track). The value is always kept inside the range (and
// whole when wholeNumbers), also after the range changes.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    int direction = static_cast<int>(SliderDirection::LeftToRight);
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event onValueChanged;          // scene bindings
    Signal<float> valueChanged;    // code listeners, with the new value

    float value() const { return constrain(value_); }
    // Clamps (and rounds), then notifies when the shown value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = constrain(v); }
    // 0..1 along the range; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, clamp01(t))); }

    // The value under a pointer at `p` on a track of `track` (screen pixels).
    void setValueFromPointer(Vec2 p, const Rect& track);
    // Moves the fill and handle anchors to the value; the UI does it before layout.
    void updateVisuals();

    void awake() override { value_ = constrain(value_); }

    static void declare(Fields<Slider>& f);

private:
    float constrain(float v) const;
    float value_ = 0;
};

}  // namespace eng
