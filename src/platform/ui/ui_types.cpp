/*
 * Ties each concrete UI component class to the name it is registered under. The names are plain
 * strings, so renaming a class does not change its registered name. Shared bases such as
 * Selectable and LayoutGroup get no entry of their own; InputField, Slider and Toggle pass
 * Selectable's fields on by calling its Fields first.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/type_registry.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/busy_sign.h"
#include "platform/ui/button.h"
#include "platform/ui/cancel_button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/scan_toggle.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"

namespace talvo {

void RegisterUiTypes(TypeRegistry& types) {
    types.Register<Canvas>("Canvas");
    types.Register<CanvasScaler>("CanvasScaler");
    types.Register<CanvasGroup>("CanvasGroup");
    types.Register<Text>("Text");
    types.Register<Image>("Image");
    types.Register<Button>("Button");
    types.Register<InputField>("InputField");
    types.Register<Dropdown>("Dropdown");
    types.Register<Slider>("Slider");
    types.Register<Toggle>("Toggle");
    types.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    types.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    types.Register<GridLayoutGroup>("GridLayoutGroup");
    // Not a layout group itself: it only carries the flag that keeps its node out of the parent
    // group's layout.
    types.Register<LayoutElement>("LayoutElement");
    types.Register<AspectRatioFitter>("AspectRatioFitter");
    types.Register<CancelButton>("CancelButton");
    // Works through a Button on the same node; without one, Start adds no click listener.
    types.Register<ScanToggle>("ScanToggle");
    types.Register<HoldButton>("HoldButton");
    types.Register<BusySign>("BusySign");
}

}  // namespace talvo
