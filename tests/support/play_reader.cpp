/*
 * Reads the activity in play through the hooks its component types declare, so no activity is
 * named here. ProgressOf and Choices both walk the live nodes through one template, which pairs a
 * component with its type, and then call the hook on that pair. The answer ProgressOf returns can
 * be handed to Choices, whose list AllReady then checks.
 */
#include "support/play_reader.h"

#include <utility>

#include "activities/kit/answer_normaliser.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace talvo {

namespace {

/// Every live component whose type declares `hook`, with its type.
template <class Hook>
std::vector<std::pair<Component*, const ComponentType*>> WithHook(World& world, Hook ComponentType::*hook) {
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

bool Gives(const PlayChoice& choice, const std::string& answer) {
    // Under the exact rule a choice that gives nothing is never right, even when the answer is
    // empty too.
    if (choice.rule == RuleReport::AnswerRule::Exact) return !choice.gives.empty() && choice.gives == answer;
    return AnswerNormaliser::Matches(choice.gives, answer);
}

}  // namespace

PlayReader::Progress PlayReader::ProgressOf(World& world) {
    // Returns in its first pass, so later managers are ignored.
    for (auto [component, type] : WithHook(world, &ComponentType::progress)) {
        PlayProgress p = type->progress(*component);
        return {true, p.answer, p.step};
    }
    return {};
}

std::vector<PlayReader::Choice> PlayReader::Choices(World& world, const std::string& answer) {
    std::vector<Choice> out;
    for (auto [component, type] : WithHook(world, &ComponentType::choice)) {
        Node& node = component->node();
        if (!node.activeInHierarchy()) continue;
        auto* button = node.GetComponent<Button>();
        // A choice without a Button has nothing to disable it and counts as ready.
        out.push_back({&node, Gives(type->choice(*component), answer), !button || button->interactable});
    }
    return out;
}

bool PlayReader::AllReady(const std::vector<Choice>& choices) {
    for (const Choice& c : choices)
        if (!c.ready) return false;
    // An empty list passes the loop, yet there is nothing to tap.
    return !choices.empty();
}

}  // namespace talvo
