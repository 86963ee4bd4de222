#pragma once
// A text label drawn inside its object's RectTransform. A `shadowColor` with
// some opacity draws a copy of the words in it a little down and right,
// under them, so a label stays readable over a bright sky or a cloud.
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/component.h"
#include "core/ui/text_alignment.h"

namespace bm {

class Text : public Component {
public:
    static void reflect(ClassBuilder<Text>& c);

    std::string text;
    int fontSize = 24;  // pixels
    Color color{};
    TextAlignment alignment = TextAlignment::UpperLeft;
    Color shadowColor{0, 0, 0, 0};  // no shadow while fully clear
};

}  // namespace bm
