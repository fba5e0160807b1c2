/*
 * Fills one table row: the name goes into its label, and the value becomes that many copies of the
 * template picture.
 */
#include "activities/multiple_choice/table_row_handler.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

void TableRowHandler::LoadAssets() {
    if (rowNameTMP) rowNameTMP->text = rowName;
    if (rowValue <= 0) return;
    // Checked only after the value, so a row of 0 needs no template and logs nothing.
    if (!rowGO || !rowValueTransform) {
        LogError("TableRowHandler \"" + rowName + "\": no value picture or no parent for the pictures");
        return;
    }
    // The copies join whatever the parent already holds, so call this once per row.
    for (int i = 0; i < rowValue; ++i) {
        Node* picture = world().Instantiate(*rowGO, rowValueTransform.get(), Placement::KeepLocalPosition);
        if (!picture) return;
        if (Image* image = picture->GetComponent<Image>()) image->sprite = rowSprite;
        picture->SetActive(true);
    }
}

}  // namespace talvo
