#pragma once

#include <string>

#include "platform/core/type_registry.h"

namespace talvo {

/// End step shared by the one-picture members: finishing "MCOneImageFourChoices" also moves
/// "MCOneImageThreeChoices" on to its next holder, so a flow holding both scenes does not
/// replay the questions the four-button scene has just used.
class FourChoiceRule {
  public:
    static constexpr const char* kFinishedScene = "MCOneImageFourChoices";
    static constexpr const char* kAlsoRaised = "MCOneImageThreeChoices";

    /// Raises the three-choice scene's repeat counter when `activeScene` is the four-button one.
    static void Apply(const std::string& activeScene);
    /// The rule as the managers that apply it list it ("endRaises": scene, raises).
    static NamedTable Describe();
};

}  // namespace talvo
