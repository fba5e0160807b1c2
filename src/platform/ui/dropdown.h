#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/layout_hook.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace talvo {

/// A pick-one list. A tap opens the option list (an overlay of option buttons below the
/// dropdown, `listHeight` layout units tall at most); a tap on an option selects it and
/// closes the list, a tap elsewhere closes it. `captionText` shows the selected option.
class Dropdown : public Selectable, public LayoutHook, public PointerClickHandler {
  public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Text> captionText;
    float listHeight = 400;
    /// The height of one option row in layout units.
    float itemHeight = 60;
    Event onValueChanged;

    void Start() override;
    /// Refreshes the caption when the value or the options were changed directly.
    void OnLayout() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& data) override;

    /// Selects an option (clamped to the list); fires `onValueChanged` when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Shows the selected option on the caption (empty when there are no options).
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The option row of index `i` while the list is open, else null.
    Node* OptionNode(int i) const;
    /// The index of the option with this text, or -1.
    int IndexOf(const std::string& option) const;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("options", options);
        v("value", value);
        v("captionText", captionText);
        v("listHeight", listHeight);
        v("itemHeight", itemHeight);
        v("onValueChanged", onValueChanged);
    }

  private:
    Ref<Node> list_;
    int shownValue_ = -1;
    std::size_t shownCount_ = 0;
    std::vector<Ref<Node>> items_;
};

}  // namespace talvo
