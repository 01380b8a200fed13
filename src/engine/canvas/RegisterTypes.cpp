/*
 * Adds the component types of the canvas to a TypeRegistry in one call: the rectangle, the canvas
 * with its graphics, the layout components and the widgets.
 */
#include "engine/canvas/RegisterTypes.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/StageView.h"
#include "engine/canvas/layout/Fitters.h"
#include "engine/canvas/layout/GridLayout.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/canvas/layout/StackLayout.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/Button.h"
#include "engine/canvas/widgets/Dropdown.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/canvas/widgets/Scrollbar.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/canvas/widgets/Toggle.h"
#include "engine/content/TypeRegistry.h"

namespace vusk::engine {

void RegisterCanvasTypes(TypeRegistry& types) {
    // The rectangle is registered by itself because it alone is given a name here: content writes
    // `Rect`, not the name of the class, so changing this string would break content that uses it.
    types.Add<RectTransform>("Rect");
    types.Add<Canvas, CanvasScaler, CanvasGroup, GraphicRaycaster, RectMask, Image, RawImage, StageView, Text>();
    types.Add<LayoutElement, HorizontalLayout, VerticalLayout, GridLayout, SizeFitter, AspectFitter>();
    types.Add<Selectable, Button, Toggle, ToggleGroup, Slider, Scrollbar, InputField, Dropdown>();
}

} // namespace vusk::engine
