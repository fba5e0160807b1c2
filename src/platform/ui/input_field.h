#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/field.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/layout_hook.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace talvo {

/// Which typed characters a field keeps; the others are dropped as they are typed.
enum class InputContentType {
    /// Any text.
    Standard,
    /// The digits 0 to 9.
    Digits,
    /// Digits, spaces, "+", "-" and parentheses.
    PhoneNumber,
};
TALVO_ENUM_NAMES(InputContentType, "Standard", "Digits", "PhoneNumber");

/// Whether what is typed into a field may be written down outside the game.
enum class InputPrivacy {
    /// A recorded session keeps the typed text.
    Recorded,
    /// The text is the learner's own (a family's names, numbers, address): a recorded session
    /// keeps one fixed stand-in instead, and none of its keys.
    Private,
};
TALVO_ENUM_NAMES(InputPrivacy, "Recorded", "Private");

/// A one-line text entry. A tap focuses it (the front end then starts its text input, which
/// opens a touch device's keyboard); typed characters (EventSystem::TextInput) arrive one at a
/// time, each one change: `onValueChanged` fires with the new text as its value. Backspace
/// removes one character; Enter (a key press of the focus system) or a press elsewhere ends the edit and
/// fires `onEndEdit`. `textComponent` shows the text, with a caret at its end while focused;
/// `placeholder` shows while the field is empty and not being edited. A text longer than the
/// label's box shows its end only (measured by TextMetrics at the label's smallest size): one
/// line scrolls sideways to the caret, a box of several wrapped lines scrolls up.
class InputField : public Selectable, public LayoutHook, public PointerClickHandler {
  public:
    /// Drawn after the text while the field takes typing.
    static constexpr const char* kCaret = "|";

    std::string text;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    /// Most characters (code points) kept; 0 means no limit.
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    InputPrivacy privacy = InputPrivacy::Recorded;
    Event onValueChanged;
    /// Fires with the text when the field loses focus.
    Event onEndEdit;

    void Start() override;
    /// Keeps the labels in step and lets go of the focus once it is not interactable.
    void OnLayout() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

    /// Replaces the text; fires `onValueChanged` when it differs. Cut to the limit; not filtered
    /// (the text is the author's or the program's, not typed).
    void SetText(std::string value);
    /// Adds one typed character (UTF-8 encoded) when the filter and the limit allow; one change.
    void AppendCharacter(char32_t character);
    /// Adds the first character of a UTF-8 string as typed; one change.
    void AppendCharacter(const std::string& character);
    /// Removes the last character (one whole code point); one change when there was one.
    void DeleteLastCharacter();
    /// One switch cannot type: a press on a digits field counts its number up by one instead
    /// (empty, 0, 1, ... and back to 0 past the character limit); one change.
    void StepNumber();
    /// Whether the content type keeps this character (the first code point of a UTF-8 string).
    bool Accepts(const std::string& character) const;

    bool isFocused() const { return focused_; }
    void Focus();
    void Unfocus();
    /// Shows the text (or the placeholder) on the labels.
    void RefreshLabels();

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("text", text);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("characterLimit", characterLimit);
        v("contentType", contentType);
        v("privacy", privacy);
        v("onValueChanged", onValueChanged);
        v("onEndEdit", onEndEdit);
    }

  private:
    /// The end of `full` that fits `label`'s box (all of it when it fits), remembered for the
    /// same text and box.
    const std::string& VisibleEnd(const Text& label, const std::string& full);

    bool focused_ = false;
    std::string fullShown_;
    Vec2 shownBox_{};
    float shownSize_ = 0;
    std::string visible_;
};

}  // namespace talvo
