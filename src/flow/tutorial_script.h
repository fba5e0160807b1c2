#pragma once

#include "platform/core/component.h"

namespace talvo {

/// A scene's tutorial overlay: it stays up only the first time its scene is entered in a run.
class TutorialScript : public Component {
  public:
    void Start() override;
    void DoesThisSceneNeedTutorial();
};

}  // namespace talvo
