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

/// A pick-one list. A tap opens the option list (an overlay of option rows `itemHeight` tall
/// below the dropdown, or above it when there is more room there, `listHeight` layout units
/// tall at most); a tap on an option selects it and closes the list, a tap elsewhere closes
/// it. When the options do not fit, the list shows as many whole rows as fit, starting with the
/// selected one in view, with a scroll bar, between a scroll row above and one below (each
/// pressed by a tap, the keyboard or a switch, a page at a time); a drag on the list scrolls it
/// too. `captionText` shows the selected option.
class Button;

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
    /// The option row of index `i` while the list is open, else null. A row scrolled out of
    /// view is inactive.
    Node* OptionNode(int i) const;
    /// The open list's root (a full-canvas blocker holding the rows), else null.
    Node* ListNode() const { return list_.get(); }
    /// The first option in view and how many are in view, while the list is open.
    int firstVisibleOption() const { return firstVisible_; }
    int visibleOptionCount() const { return visibleCount_; }
    /// Scrolls the open list by whole rows (positive: towards the last option), kept in range.
    void ScrollBy(int rows);
    /// The drag on the open list (screen pixels) that scrolls option `index` into view, for a
    /// scripted learner: false when it is in view already or the list is closed.
    bool DragToShow(int index, Vec2& from, Vec2& to) const;
    /// Scrolls the open list as little as needed to bring option `index` into view.
    void ScrollTo(int index);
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
    void PlaceRows();

    Ref<Node> list_;
    Ref<Node> scrollThumb_;
    Ref<Button> scrollUp_;
    Ref<Button> scrollDown_;
    int firstVisible_ = 0;
    int visibleCount_ = 0;
    float rowHeight_ = 0;
    float listTop_ = 0;
    int shownValue_ = -1;
    std::size_t shownCount_ = 0;
    std::vector<Ref<Node>> items_;
};

}  // namespace talvo
