/*
 * Tests a component against each role's class and returns the matches as bits. `Of` caches the
 * result per dynamic type, so it must depend on the type alone, not on an object's state.
 */
#include "platform/ui/component_kinds.h"

#include "platform/gfx/line_renderer.h"
#include "platform/gfx/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_hook.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace talvo {

std::uint32_t ComponentKinds::Classify(const Component& c) {
    std::uint32_t bits = 0;
    // The tests are independent because roles overlap: a Canvas is also a LayoutHook, giving 1 +
    // 64 = 65.
    if (dynamic_cast<const Canvas*>(&c)) bits |= kCanvas;
    if (dynamic_cast<const Graphic*>(&c)) bits |= kGraphic;
    if (dynamic_cast<const Image*>(&c)) bits |= kImage;
    if (dynamic_cast<const Text*>(&c)) bits |= kText;
    if (dynamic_cast<const Selectable*>(&c)) bits |= kSelectable;
    if (dynamic_cast<const CanvasGroup*>(&c)) bits |= kCanvasGroup;
    if (dynamic_cast<const LayoutHook*>(&c)) bits |= kLayoutHook;
    if (dynamic_cast<const LineRenderer*>(&c)) bits |= kLine;
    if (dynamic_cast<const SpriteRenderer*>(&c)) bits |= kSprite;
    return bits;
}

}  // namespace talvo
