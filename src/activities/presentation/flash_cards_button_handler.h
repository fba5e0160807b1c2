#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace talvo {

struct AudioClip;
class Button;
class FlashingCardsGM;

/// One picture card: a tap speaks its name once and counts it as heard (child 0 shows the
/// picture, child 1 the name).
class FlashCardsButtonHandler : public Component {
  public:
    const AudioClip* buttonVO = nullptr;
    Ref<Button> fcButton;
    Ref<FlashingCardsGM> flashingCardsGM;

    static constexpr double kAfterClip = 0.5;

    void Start() override;

    const AudioClip* ButtonVO() const { return buttonVO; }
    void SetButtonVO(const AudioClip* clip) { buttonVO = clip; }
    FlashingCardsGM* FlashingCards() const { return flashingCardsGM.get(); }
    void SetFlashingCards(FlashingCardsGM* manager) { flashingCardsGM = manager; }

    template <class V>
    void Fields(V& v) {
        v("buttonVO", buttonVO);
        v("flashingCardsGM", flashingCardsGM);
    }

  private:
    void OnClick();
    Routine _PlayClip();
};

}  // namespace talvo
