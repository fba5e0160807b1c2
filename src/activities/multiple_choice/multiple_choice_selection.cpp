#include "activities/multiple_choice/multiple_choice_selection.h"

#include "platform/core/component.h"

namespace talvo {

SelectionKey MultipleChoiceSelection::Read(const Component& manager) {
    SelectionKey key = ReadSelectionKey(manager.world());
    if (!key.hasCounter)
        manager.LogError(key.sceneName + ": no repeat counter for this scene; its first holder is used");
    return key;
}

}  // namespace talvo
