#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

struct AudioClip;
class DragToTheBasketGM;
class DragWordsToBasketGM;

/// What a basket thing is: its key, its voice-over and its copy of the set's answers; it
/// judges whether it belongs in the basket and tells the scene's manager of each match.
class ObjManager : public Component {
  public:
    std::string objAnswer;
    const AudioClip* objVO = nullptr;
    Ref<DragToTheBasketGM> dragToTheBasketGM;
    Ref<DragWordsToBasketGM> dragWordsToBasketGM;
    std::vector<std::string> answers;

    void Start() override;

    const std::string& ObjAnswer() const { return objAnswer; }
    void SetObjAnswer(std::string answer) { objAnswer = std::move(answer); }
    const AudioClip* ObjVO() const { return objVO; }
    void SetObjVO(const AudioClip* clip) { objVO = clip; }
    DragToTheBasketGM* BasketGM() const;

    /// Keeps its own copy of the set's answer list.
    void SetAnswers(const std::vector<std::string>& list) { answers = list; }
    /// Shows the thing again.
    void ResetObject();
    /// Compares the key with every answer (lower case, spaces removed): a wrong-answer sound for
    /// each that differs, a right-answer sound and a count for the manager for each that is
    /// equal. True when any was equal.
    bool CheckAnswer();

    template <class V>
    void Fields(V& v) {
        v("objAnswer", objAnswer);
        v("objVO", objVO);
        v("dragToTheBasketGM", dragToTheBasketGM);
        v("dragWordsToBasketGM", dragWordsToBasketGM);
        v("answers", answers);
    }
    template <class M>
    static void Methods(M& m) {
        m("ResetObject", &ObjManager::ResetObject);
    }
};

}  // namespace talvo
