#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Image.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// A text label.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;

    // What a reader sees: the text with its markup tags removed.
    std::string DisplayText() const;
};

// A label of the rich-text package: markup tags, an outline.
class RichText : public Text {
public:
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    bool enableWordWrapping = true;
};

// Removes the rich-text markup tags (<b>, <color=...>, <size=140%>, </size>, <#ff0000>, ...)
// and turns <br> into a line break; text inside <noparse>...</noparse> is kept as it stands.
// Anything that is not a known tag ("a < b", "<3") stays.
std::string StripRichTextTags(std::string_view text);

}  // namespace Engine
