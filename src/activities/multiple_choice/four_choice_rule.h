#pragma once

#include <string>

namespace talvo {

/// End step shared by the one-picture members: finishing "MCOneImageFourChoices" also moves
/// "MCOneImageThreeChoices" on to its next holder, so a flow holding both scenes does not
/// replay the questions the four-button scene has just used.
class FourChoiceRule {
  public:
    /// Raises the three-choice scene's repeat counter when `activeScene` is the four-button one.
    static void Apply(const std::string& activeScene);
};

}  // namespace talvo
