#pragma once
// A text label drawn inside its object's RectTransform.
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
};

}  // namespace bm
