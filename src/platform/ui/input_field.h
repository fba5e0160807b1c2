#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/layout_hook.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace talvo {

/// A one-line text entry. A tap focuses it; typed characters (EventSystem::TextInput) arrive
/// one at a time, each one change: `onValueChanged` fires with the new text as its value.
/// `textComponent` shows the text, `placeholder` shows while it is empty.
class InputField : public Selectable, public LayoutHook, public PointerClickHandler {
  public:
    std::string text;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    /// Most characters (code points) kept; 0 means no limit.
    int characterLimit = 0;
    Event onValueChanged;
    /// Fires with the text when the field loses focus.
    Event onEndEdit;

    void Start() override;
    /// Keeps the labels in step and lets go of the focus once it is not interactable.
    void OnLayout() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

    /// Replaces the text; fires `onValueChanged` when it differs. Cut to the limit.
    void SetText(std::string value);
    /// Adds one character (UTF-8 encoded) when the limit allows; one change.
    void AppendCharacter(char32_t character);
    /// Adds the first character of a UTF-8 string; one change.
    void AppendCharacter(const std::string& character);
    /// Removes the last character; one change when there was one.
    void DeleteLastCharacter();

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
        v("onValueChanged", onValueChanged);
        v("onEndEdit", onEndEdit);
    }

  private:
    bool focused_ = false;
};

}  // namespace talvo
