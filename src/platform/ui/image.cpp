/*
 * Holds the authoring check that warns when a Sliced image's sprite has a zero border; an image
 * with no sprite passes without a warning.
 */
#include "platform/ui/image.h"

#include "platform/core/rule_report.h"
#include "platform/gfx/sprite.h"

namespace talvo {

void Image::Rules(const Image& image, RuleReport& report) {
    if (image.type == ImageType::Sliced && image.sprite && image.sprite->border.IsZero())
        report.Warning("/type", "a picture with a border in pack.json's sprites, for a Sliced image",
                       report.Quote(image.sprite->path) + " without one (drawn stretched whole)");
}

}  // namespace talvo
