/*
 * Shows or hides the answer picture and then fires the matching event, which happens even when no
 * picture is set. The first live instance in a scene wins.
 */
#include "services/visual_cue_manager.h"

#include "platform/core/node.h"
#include "platform/core/world.h"

namespace talvo {

Ref<VisualCueManager> VisualCueManager::instance;

void VisualCueManager::Awake() {
    // The cue of an unloaded scene is gone and reads as null.
    if (instance && instance.get() != this) {
        world().Destroy(static_cast<Component*>(this));
        return;
    }
    instance = this;
}

void VisualCueManager::CueCorrectCue() {
    // Drops the earlier hide timer: with a duration of 1, right answers at 0 and 0.6 would
    // otherwise hide the second cue at 1.0 instead of 1.6.
    StopAllRoutines();
    if (theCue) {
        theCue->node().SetActive(true);
        theCue->sprite = correctSprite;
        StartRoutine(SetCueDuration());
    }
    onCorrect.Invoke(this);
}

void VisualCueManager::CueIncorrectCue() {
    StopAllRoutines();
    if (theCue) theCue->node().SetActive(false);
    onIncorrect.Invoke(this);
}

Routine VisualCueManager::SetCueDuration() {
    co_await Wait(cueDuration);
    if (theCue) theCue->node().SetActive(false);
}

}  // namespace talvo
