#pragma once

#include <string>
#include <vector>

namespace talvo {

class Node;
class World;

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

}  // namespace talvo
