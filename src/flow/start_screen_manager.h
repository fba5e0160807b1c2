#pragma once

#include "platform/core/component.h"
#include "platform/input/cancel_handler.h"

namespace talvo {

/// The start screen's two buttons. Escape on the start screen quits too (and nowhere else).
class StartScreenManager : public Component, public CancelHandler {
  public:
    void GoToCategorySelection();
    void ExitGame();
    void OnCancel() override { ExitGame(); }

    template <class M>
    static void Methods(M& m) {
        m("GoToCategorySelection", &StartScreenManager::GoToCategorySelection);
        m("ExitGame", &StartScreenManager::ExitGame);
    }
};

}  // namespace talvo
