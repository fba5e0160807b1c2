#pragma once

#include <string>

#include "platform/core/rule_report.h"

namespace talvo {

/// What a scripted player (the walkthrough, a learner script) reads off an activity manager,
/// declared by the type as `static PlayProgress Progress(const T&)`: the answer it waits for
/// and how far it is.
struct PlayProgress {
    std::string answer;
    int step = 0;
};

/// What a pressable choice gives, declared by the type as `static PlayChoice Choice(const T&)`,
/// and how the activity compares it with the answer it waits for.
struct PlayChoice {
    std::string gives;
    RuleReport::AnswerRule rule = RuleReport::AnswerRule::Exact;
};

}  // namespace talvo
