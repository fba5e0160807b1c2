#pragma once

#include "content/flow.h"
#include "platform/core/component.h"

namespace talvo {

/// On a topic card: hands the card's flow (the bound argument) to the flow controller.
class CardHandler : public Component {
  public:
    void SetScriptableFlow(const ScriptableFlow* scriptable);

    template <class M>
    static void Methods(M& m) {
        m("SetScriptableFlow", &CardHandler::SetScriptableFlow);
    }
};

}  // namespace talvo
