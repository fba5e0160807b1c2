#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

class Dropdown;
class InputField;
class TabsAndGraphsGM;

/// One row of the table: its first child's dropdown must show the row's label and its second
/// child's input field the row's value. Each, once answered, stops taking answers and tells the
/// activity manager.
class GraphInputHandler : public Component {
  public:
    std::string fieldLabel;
    int fieldValue = 0;
    Ref<Dropdown> labelDropdown;
    Ref<InputField> valueInput;
    Ref<TabsAndGraphsGM> tabsAndGraphsGM;

    void Start() override;

    void SetTabsAndGraphsGM(TabsAndGraphsGM* manager) { tabsAndGraphsGM = manager; }
    const std::string& Label() const { return fieldLabel; }
    void Label(std::string label) { fieldLabel = std::move(label); }
    int Value() const { return fieldValue; }
    void Value(int value) { fieldValue = value; }

    /// The chosen option, ignoring case, is the row's label.
    void CheckLabel(Dropdown& labelTMP);
    /// The text typed so far, as a whole decimal number, is the row's value.
    void CheckValue(InputField& valueTMP);
    /// The edit is over: a whole number that is not the row's value shows the wrong cue.
    void CheckFinishedValue(InputField& valueTMP);

    /// The typed text as a whole decimal number: false for empty text or anything but digits
    /// (one leading minus allowed), and for numbers beyond an int.
    static bool ReadWholeNumber(const std::string& text, int& value);

    template <class V>
    void Fields(V& v) {
        v("fieldLabel", fieldLabel);
        v("fieldValue", fieldValue);
        v("labelDropdown", labelDropdown);
        v("valueInput", valueInput);
        v("tabsAndGraphsGM", tabsAndGraphsGM);
    }
};

}  // namespace talvo
