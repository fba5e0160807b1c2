#pragma once

#include "platform/core/component.h"

namespace talvo {

/// The start screen's two buttons.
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
