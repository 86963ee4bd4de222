/*
 * Makes the widget classes known to the engine's type registry by name and gives the engine its UI
 * system.
 */
#include "core/ui/ui_types.h"

#include <memory>

#include "core/engine/engine.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/ui_system.h"

namespace bm {

void registerUiTypes(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.add<Canvas>("Canvas");
    types.add<RectTransform>("RectTransform");
    types.add<Text>("Text");
    types.add<Image>("Image");
    types.add<Button>("Button");
    types.add<Slider>("Slider");
    // The engine takes ownership. FocusNavigator looks this system up through the engine and uses
    // the result unchecked, so it has to be added before a focus search runs.
    engine.addSystem(std::make_unique<UiSystem>(engine));
}

}  // namespace bm
