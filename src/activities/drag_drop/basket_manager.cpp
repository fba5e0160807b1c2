/*
 * Fixes the order in which a basket activity starts: common setup, then the subclass's choice of a
 * set, then its filling of the board, which reads that choice.
 */
#include "activities/drag_drop/basket_manager.h"

#include "activities/drag_drop/obj_manager.h"
#include "activities/kit/activity_start.h"
#include "activities/kit/end_panel.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "services/shuffler.h"

namespace talvo {

void BasketManager::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    CategoryAssetSetup();
    AssembleAssets();
}

void BasketManager::HideBoard() {
    for (auto& thing : draggableObjects)
        if (thing) thing->node().SetActive(false);
}

void BasketManager::LabelAndShuffle(const std::string& topicText, const std::string& question) {
    if (topic) topic->text = topicText;
    if (instructions) instructions->text = question;
    // Reorders the list itself, so it must come before the filling, which pairs things and entries
    // by index.
    Shuffler::Shuffle(world(), draggableObjects);
}

void BasketManager::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
