#pragma once

#include <string>
#include <vector>

#include "content/flow.h"
#include "platform/core/record.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;

/// One illustrated story; `text` carries the authored \t and \n escape pairs.
struct ScriptableStoryItem : Record {
    std::vector<const ScriptableImageAssets*> scriptableImageAssets;
    std::string title;
    std::string text;
    std::vector<const AudioClip*> voiceOver;

    template <class V>
    void Fields(V& v) {
        v("scriptableImageAssets", scriptableImageAssets);
        v("title", title);
        v("text", text);
        v("voiceOver", voiceOver);
    }
    static void Rules(const ScriptableStoryItem& record, RuleReport& report);
};

/// The steps of a step-by-step sequence, in order.
struct ScriptableStepByStepItems : Record {
    std::vector<const ScriptableImageAssets*> scriptableImageAssets;

    template <class V>
    void Fields(V& v) {
        v("scriptableImageAssets", scriptableImageAssets);
    }
    static void Rules(const ScriptableStepByStepItems& record, RuleReport& report);
};

/// The cards of one appearance of the flash-card scene.
struct ScriptableFlashingCardsItems : Record {
    std::string topic;
    std::string question;
    std::vector<const AudioClip*> questionVO;
    std::vector<const ScriptableImageAssets*> scriptableImageAssets;

    template <class V>
    void Fields(V& v) {
        v("topic", topic);
        v("question", question);
        v("questionVO", questionVO);
        v("scriptableImageAssets", scriptableImageAssets);
    }

    static void Rules(const ScriptableFlashingCardsItems& record, RuleReport& report);
};

}  // namespace talvo
