#pragma once

#include "platform/core/component.h"
#include "platform/input/cancel_handler.h"

namespace talvo {

/// The start screen's buttons: start, quit, and the grown-ups' page (both held). Escape on the start screen
/// quits too (and nowhere else).
class StartScreenManager : public Component, public CancelHandler {
  public:
    void GoToCategorySelection();
    void ExitGame();
    void GoToParentPage();
    void OnCancel() override { ExitGame(); }

    template <class M>
    static void Methods(M& m) {
        m("GoToCategorySelection", &StartScreenManager::GoToCategorySelection);
        m("ExitGame", &StartScreenManager::ExitGame);
        m("GoToParentPage", &StartScreenManager::GoToParentPage);
    }
};

}  // namespace talvo
