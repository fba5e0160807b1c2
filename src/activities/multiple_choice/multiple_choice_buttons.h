#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

class Image;
class Text;
class MultipleChoiceButtonHandler;
struct ScriptableMCChoice;
struct ScriptableImageAssets;

/// What a manager reports when a choice lacks its text or its clip. An empty line means the
/// member does not report that gap (the button then keeps what it had). Every member has a
/// default, so a manager names only the ones it sets (`{.scene = s, .missingText = ...}`).
struct ChoiceChecks {
    /// The scene, named in the lines about content that leaves buttons without a choice.
    std::string scene{};
    std::string missingText{};
    std::string missingClip{};
    /// Picture buttons: the choice's first picture goes on the button's first child.
    bool showPicture = false;
    std::string missingPicture{};
};

/// The steps every multiple-choice manager takes on its answer buttons.
class MultipleChoiceButtons {
  public:
    using List = std::vector<Ref<MultipleChoiceButtonHandler>>;

    /// The text label on the button's first child, if any.
    static Text* Label(const MultipleChoiceButtonHandler& button);
    /// The image on the button's first child, if any.
    static Image* Picture(const MultipleChoiceButtonHandler& button);

    /// Puts the choices on the buttons in list order (`choices` is already shuffled). A
    /// button without a choice is hidden, so a question with fewer choices than buttons never
    /// offers an empty answer; a button with one is shown. Choices beyond the buttons are not
    /// shown. Gaps are reported through `reporter` as `checks` says.
    static void Fill(const List& buttons, const std::vector<const ScriptableMCChoice*>& choices,
                     const ChoiceChecks& checks, const Component& reporter);
    /// Hides every button (nothing to answer).
    static void HideAll(const List& buttons);
    static void MakeUninteractable(const List& buttons);
    static void ResetStyle(const List& buttons);
    static void ResetImageStyle(const List& buttons);

    /// The question at `index`, or null when there is none; a gap in the list is reported.
    template <class Q>
    static const Q* QuestionAt(const std::vector<const Q*>& questions, int index, const Component& reporter,
                               const std::string& scene) {
        if (index < 0 || index >= static_cast<int>(questions.size())) return nullptr;
        const Q* q = questions[static_cast<std::size_t>(index)];
        if (!q) reporter.LogError(scene + ": question " + std::to_string(index + 1) + " is not set");
        return q;
    }
    /// Shows the question's first picture on `image`; a missing picture is reported.
    static void ShowQuestionPicture(const Component& manager, const std::string& scene, int questionIndex,
                                    const std::vector<const ScriptableImageAssets*>& pictures, Image* image);
};

}  // namespace talvo
