#pragma once

#include <string>
#include <vector>

#include "content/flow.h"
#include "platform/core/record.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;

/// Pictures to sort into a basket; `answers` names the ones that belong in it.
struct ScriptableDragToTheBasketChoices : Record {
    std::string topic;
    std::string question;
    const AudioClip* questionClip = nullptr;
    std::vector<const ScriptableImageAssets*> scriptableImageAssets;
    std::vector<std::string> answers;

    template <class V>
    void Fields(V& v) {
        v("topic", topic);
        v("question", question);
        v("questionClip", questionClip);
        v("scriptableImageAssets", scriptableImageAssets);
        v("answers", answers);
    }

    static void Rules(const ScriptableDragToTheBasketChoices& record, RuleReport& report);
};

/// Words to sort into a basket.
struct ScriptableDragTheWordsToBasketChoices : Record {
    std::string topic;
    std::string question;
    std::vector<const AudioClip*> questionClip;
    std::vector<const ScriptableWordAssets*> choices;
    std::vector<std::string> answers;

    template <class V>
    void Fields(V& v) {
        v("topic", topic);
        v("question", question);
        v("questionClip", questionClip);
        v("choices", choices);
        v("answers", answers);
    }
    static void Rules(const ScriptableDragTheWordsToBasketChoices& record, RuleReport& report);
};

/// Word sets played one after another in one visit.
struct ScriptableDragTheWordsToBasketChoicesHolder : Record {
    std::vector<const ScriptableDragTheWordsToBasketChoices*> dragTheWordsHolder;
    static void Rules(const ScriptableDragTheWordsToBasketChoicesHolder& record, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("dragTheWordsHolder", dragTheWordsHolder);
    }
};

/// Events to put in order: organizedSteps[i] belongs on row i.
struct ScriptableSequencingEvents : Record {
    std::string instructions;
    std::vector<std::string> organizedSteps;
    std::vector<std::string> choicesToOrganize;

    template <class V>
    void Fields(V& v) {
        v("instructions", instructions);
        v("organizedSteps", organizedSteps);
        v("choicesToOrganize", choicesToOrganize);
    }

    static void Rules(const ScriptableSequencingEvents& record, RuleReport& report);
};

/// One moon phase with its description.
struct MoonInfoScriptable : Record {
    const ScriptableImageAssets* moonPhase = nullptr;
    const ScriptableImageAssets* moonDescription = nullptr;

    template <class V>
    void Fields(V& v) {
        v("moonPhase", moonPhase);
        v("moonDescription", moonDescription);
    }
};

/// The eight phases of the moon, in cycle order and in button order.
struct ScriptableMoonPhases : Record {
    std::string topic;
    std::string question;
    std::vector<const AudioClip*> questionVO;
    std::vector<const ScriptableImageAssets*> PhasesOfTheMoon;
    std::vector<const MoonInfoScriptable*> PhasesOfTheMoonInfo;
    /// The phases "PatternsOfTheMoon" shows as clues, 1 to 7; 0 draws 2 or 3 on each visit.
    int clues = 0;

    template <class V>
    void Fields(V& v) {
        v("topic", topic);
        v("question", question);
        v("questionVO", questionVO);
        v("PhasesOfTheMoon", PhasesOfTheMoon);
        v("PhasesOfTheMoonInfo", PhasesOfTheMoonInfo);
        v("clues", clues);
    }

    static void Rules(const ScriptableMoonPhases& record, RuleReport& report);
};

}  // namespace talvo
