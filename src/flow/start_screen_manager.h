#pragma once

#include "platform/core/component.h"

namespace talvo {

/// The start screen's two buttons. Quitting is bound to a HoldButton's `onHold`, so one stray
/// press never quits; its `CancelButton` lets Escape ask for the same hold.
class StartScreenManager : public Component {
  public:
    void GoToCategorySelection();
    void ExitGame();

    template <class M>
    static void Methods(M& m) {
        m("GoToCategorySelection", &StartScreenManager::GoToCategorySelection);
        m("ExitGame", &StartScreenManager::ExitGame);
    }
};

}  // namespace talvo
