#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace talvo {

/// The splash screen: shows the supporters' logos in turn, then loads "StartScreen".
class SplashScreenManager : public Component {
  public:
    std::vector<Ref<Node>> sponsors;

    void Start() override;

    template <class V>
    void Fields(V& v) {
        v("sponsors", sponsors);
    }

  private:
    Routine _ShowSponsors();
};

}  // namespace talvo
