#include "activities/graph/graph_input_handler.h"

#include <cctype>
#include <climits>
#include "activities/kit/answer_feedback.h"

#include "activities/graph/tabs_and_graphs_gm.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"

namespace talvo {

namespace {

std::string Lower(std::string s) {
    // std::tolower is undefined for negative char values, hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void GraphInputHandler::Start() {
    Node* first = node().Child(0);
    Node* second = node().Child(1);
    labelDropdown = first ? first->GetComponent<Dropdown>() : nullptr;
    valueInput = second ? second->GetComponent<InputField>() : nullptr;
    Ref<GraphInputHandler> self(this);
    if (Dropdown* dropdown = labelDropdown.get())
        dropdown->onValueChanged.AddListener([self] {
            if (self && self->labelDropdown) self->CheckLabel(*self->labelDropdown);
        });
    if (InputField* field = valueInput.get()) {
        field->onValueChanged.AddListener([self] {
            if (self && self->valueInput) self->CheckValue(*self->valueInput);
        });
        // Judged while typing ("1" on the way to "12" is no mistake); a number left standing
        // when the edit ends that is not the row's value is a wrong answer the child sees.
        field->onEndEdit.AddListener([self] {
            if (self && self->valueInput) self->CheckFinishedValue(*self->valueInput);
        });
    }
}

void GraphInputHandler::CheckFinishedValue(InputField& valueTMP) {
    int typed = 0;
    if (!valueTMP.IsInteractable() || !ReadWholeNumber(valueTMP.text, typed) || typed == fieldValue) return;
    AnswerFeedback::Cue(AnswerFeedback::Verdict::Wrong);
}

void GraphInputHandler::CheckLabel(Dropdown& labelTMP) {
    const std::string caption =
        labelTMP.value >= 0 && labelTMP.value < static_cast<int>(labelTMP.options.size())
            ? labelTMP.options[static_cast<std::size_t>(labelTMP.value)]
            : std::string();
    if (Lower(caption) != Lower(fieldLabel)) {
        if (labelTMP.value > 0) AnswerFeedback::Cue(AnswerFeedback::Verdict::Wrong);  // past "none"
        return;
    }
    labelTMP.interactable = false;
    if (auto* manager = tabsAndGraphsGM.get()) manager->CheckLabels();
}

// Accepts an optional minus and then digits only: "-12" gives -12, while "-", "+5" and "3 " fail.
bool GraphInputHandler::ReadWholeNumber(const std::string& text, int& value) {
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    if (i == text.size()) return false;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        n = n * 10 + (text[i] - '0');
        // Testing after each digit keeps n far from overflowing; -2147483648 fails too, as its
        // magnitude exceeds INT_MAX.
        if (n > INT_MAX) return false;
    }
    value = static_cast<int>(text[0] == '-' ? -n : n);
    return true;
}

void GraphInputHandler::CheckValue(InputField& valueTMP) {
    // An empty field is no answer: only a typed number is judged (a row of value 0 is not
    // answered by clearing the field).
    int typed = 0;
    if (!ReadWholeNumber(valueTMP.text, typed) || typed != fieldValue) return;
    valueTMP.interactable = false;
    if (auto* manager = tabsAndGraphsGM.get()) manager->CheckValues();
}

}  // namespace talvo
