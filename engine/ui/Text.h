#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

// A text label. Its text is what the player reads, and what tests read.
class Text : public Component {
public:
    std::string text;
    float fontSize = 36;
    Color color = Color::white();
    int alignment = static_cast<int>(TextAlign::Center);
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 10;

    const std::string& getText() const { return text; }
    void setText(std::string t) { text = std::move(t); }

    static void declare(Fields<Text>& f) {
        f.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment)
            .field("wrap", &Text::wrap)
            .field("bestFit", &Text::bestFit)
            .field("minFontSize", &Text::minFontSize);
    }
};

}  // namespace eng
