#pragma once

#include "content/flow.h"
#include "platform/core/component.h"
#include "services/progress/progress_book.h"

namespace talvo {

struct AudioClip;
struct Sprite;

/// On a topic card: hands the card's flow (the bound argument) to the flow controller, and
/// shows what the learner has done with that topic: a mark in the card's corner (the
/// finished picture, or the started one for a topic opened and left), and "finished" spoken
/// after the card's name. A card without those pictures or that clip shows and says nothing more.
class CardHandler : public Component {
  public:
    const Sprite* finishedMark = nullptr;
    const Sprite* startedMark = nullptr;
    const AudioClip* finishedClip = nullptr;  // spoken after the card's name once finished
    float markSize = 96;

    void Start() override;
    void SetScriptableFlow(const ScriptableFlow* scriptable);

    /// The flow bound to the card's button, or none.
    const ScriptableFlow* BoundFlow() const;
    TopicMark mark() const { return mark_; }

    template <class V>
    void Fields(V& v) {
        v("finishedMark", finishedMark);
        v("startedMark", startedMark);
        v("finishedClip", finishedClip);
        v("markSize", markSize);
    }
    template <class M>
    static void Methods(M& m) {
        m("SetScriptableFlow", &CardHandler::SetScriptableFlow);
    }

  private:
    TopicMark mark_ = TopicMark::NeverOpened;
};

}  // namespace talvo
