#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

class Renderer;

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

// A text label. Its text is what the player reads, and what tests read.
// Sizes are in reference pixels of its canvas; the text is centred vertically.
class Text : public Component {
public:
    std::string text;
    float fontSize = 36;
    Color color = Color::white();
    int alignment = static_cast<int>(TextAlign::Center);
    bool wrap = true;
    // Shrink from fontSize towards minFontSize until the text fits its rectangle.
    bool bestFit = false;
    float minFontSize = 10;
    // Labels let taps through to what is under them unless asked otherwise.
    bool raycastTarget = false;

    const std::string& getText() const { return text; }
    void setText(std::string t) { text = std::move(t); }

    // The font size, in reference pixels, of the last time it was drawn.
    float shownFontSize() const { return fit_.valid ? fit_.result : fontSize; }

    static void declare(Fields<Text>& f) {
        f.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment)
            .field("wrap", &Text::wrap)
            .field("bestFit", &Text::bestFit)
            .field("minFontSize", &Text::minFontSize)
            .field("raycastTarget", &Text::raycastTarget);
    }

private:
    friend class UiSystem;
    // Best fit measures several sizes; the answer holds while its inputs do.
    struct Fit {
        bool valid = false;
        std::string text;
        float width = 0, height = 0, fontSize = 0, minFontSize = 0, scale = 0;
        bool wrap = false, bestFit = false;
        const Renderer* renderer = nullptr;
        float result = 0;
    };
    Fit fit_;
};

}  // namespace eng
