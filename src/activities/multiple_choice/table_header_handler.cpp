/*
 * Copies the two stored column names into their labels, skipping an unset label.
 */
#include "activities/multiple_choice/table_header_handler.h"

#include "platform/ui/text.h"

namespace talvo {

void TableHeaderHandler::SetupHeader() {
    if (text1stColumn) text1stColumn->text = firstColumnText;
    if (text2ndColumn) text2ndColumn->text = secondColumnText;
}

}  // namespace talvo
