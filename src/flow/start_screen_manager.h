#pragma once

#include "platform/core/component.h"

namespace talvo {

/// The start screen's buttons: start, quit and the grown-ups' page. Quitting and the page are
/// bound to HoldButtons' `onHold`, so one stray press never does either; the quit button's
/// `CancelButton` lets Escape ask for the same hold.
class StartScreenManager : public Component {
  public:
    void GoToCategorySelection();
    void ExitGame();
    void GoToParentPage();

    template <class M>
    static void Methods(M& m) {
        m("GoToCategorySelection", &StartScreenManager::GoToCategorySelection);
        m("ExitGame", &StartScreenManager::ExitGame);
        m("GoToParentPage", &StartScreenManager::GoToParentPage);
    }
};

}  // namespace talvo
