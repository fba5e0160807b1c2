#pragma once

// Header-only: it needs the game layer, which the platform tests that share the support
// library do not link.

#include <string>
#include <utility>
#include <vector>

#include "activities/kit/answer_normaliser.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace talvo {

/// What a learner reads off the activity in play, from the hooks its types declare (a manager's
/// `static PlayProgress Progress(const T&)`, a pressable choice's `static PlayChoice Choice(const
/// T&)`, platform/core/play_state.h). Any family's walkthrough strategy reads its activity here.
class PlayReader {
  public:
    /// The answer the activity waits for and the step it is on (`found` false: no manager).
    struct Progress {
        bool found = false;
        std::string answer;
        int index = 0;
    };
    /// One shown choice: where it is, whether a press gives `answer`, whether it takes a tap.
    struct Choice {
        Node* node = nullptr;
        bool right = false;
        bool ready = false;
    };

    /// The first live manager's progress.
    static Progress ProgressOf(World& world);
    /// Every shown choice, judged against `answer` by the rule the choice declares.
    static std::vector<Choice> Choices(World& world, const std::string& answer);
    /// Whether there are choices and every one of them takes a tap.
    static bool AllReady(const std::vector<Choice>& choices);
};

namespace play_reader_detail {

/// Every live component whose type declares `hook`, with its type.
template <class Hook>
inline std::vector<std::pair<Component*, const ComponentType*>> WithHook(World& world,
                                                                         Hook ComponentType::*hook) {
    std::vector<std::pair<Component*, const ComponentType*>> out;
    world.ForEachLiveNode([&](Node& node) {
        for (const auto& c : node.Components()) {
            const ComponentType* type = world.types().TypeOf(*c);
            if (type && type->*hook) out.emplace_back(c.get(), type);
        }
        return false;
    });
    return out;
}

inline bool Gives(const PlayChoice& choice, const std::string& answer) {
    if (choice.rule == RuleReport::AnswerRule::Exact) return !choice.gives.empty() && choice.gives == answer;
    return AnswerNormaliser::Matches(choice.gives, answer);
}

}  // namespace play_reader_detail

inline PlayReader::Progress PlayReader::ProgressOf(World& world) {
    for (auto [component, type] : play_reader_detail::WithHook(world, &ComponentType::progress)) {
        PlayProgress p = type->progress(*component);
        return {true, p.answer, p.step};
    }
    return {};
}

inline std::vector<PlayReader::Choice> PlayReader::Choices(World& world, const std::string& answer) {
    std::vector<Choice> out;
    for (auto [component, type] : play_reader_detail::WithHook(world, &ComponentType::choice)) {
        Node& node = component->node();
        if (!node.activeInHierarchy()) continue;
        auto* button = node.GetComponent<Button>();
        out.push_back({&node, play_reader_detail::Gives(type->choice(*component), answer),
                       !button || button->interactable});
    }
    return out;
}

inline bool PlayReader::AllReady(const std::vector<Choice>& choices) {
    for (const Choice& c : choices)
        if (!c.ready) return false;
    return !choices.empty();
}

}  // namespace talvo
