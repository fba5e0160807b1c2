/*
 * Copies the stored legend picture and text into their UI elements, skipping an unset one.
 */
#include "activities/multiple_choice/table_footer_handler.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

void TableFooterHandler::SetupFooter() {
    if (legendImage) legendImage->sprite = legendSprite;
    if (text2ndColumn) text2ndColumn->text = legendText;
}

}  // namespace talvo
