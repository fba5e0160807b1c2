/*
 * Judges a thing against its own copy of the answers. Start looks up both kinds of basket manager
 * in the scene. CheckAnswer, which DraggableObjects calls for a drop on the basket, compares
 * normalised texts and passes objVO to one manager for each match.
 */
#include "activities/drag_drop/obj_manager.h"

#include "activities/drag_drop/drag_to_the_basket_gm.h"
#include "activities/drag_drop/drag_words_to_basket_gm.h"
#include "activities/kit/answer_normaliser.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "services/audio_manager.h"

namespace talvo {

void ObjManager::Start() {
    dragToTheBasketGM = world().FindFirstObjectOfType<DragToTheBasketGM>();
    dragWordsToBasketGM = world().FindFirstObjectOfType<DragWordsToBasketGM>();
}

DragToTheBasketGM* ObjManager::BasketGM() const {
    return dragToTheBasketGM.get();
}

// Undoes the hiding that follows an accepted drop; the position is not changed.
void ObjManager::ResetObject() {
    node().SetActive(true);
}

bool ObjManager::CheckAnswer() {
    AudioManager* audio = AudioManager::instance.get();
    std::string key = AnswerNormaliser::Normalise(objAnswer);
    // Tested before the walk, since an empty key would equal an entry that normalises to nothing.
    if (key.empty()) return false;  // a thing without a name belongs nowhere
    bool any = false;
    // Every entry is walked: an answer named twice counts the thing twice.
    for (const std::string& entry : answers) {
        if (AnswerNormaliser::Normalise(entry) != key) {
            if (audio) audio->WrongAnswerPlay();
            continue;
        }
        if (audio) audio->CorrectAnswerPlay();
        // If both managers were found, only this one gets the count.
        if (DragToTheBasketGM* gm = dragToTheBasketGM.get())
            gm->GameEndChecker(objVO);
        else if (DragWordsToBasketGM* words = dragWordsToBasketGM.get())
            words->GameEndChecker(objVO);
        any = true;
    }
    return any;
}

}  // namespace talvo
