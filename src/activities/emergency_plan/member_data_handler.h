#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

class RuleReport;
class InputField;

/// One family member being typed in the members step: the name and the number follow their
/// input fields as they change.
///
/// The typed texts are the family's own: they are not authored fields (no reflection, so no
/// listing, recording or dump shows them).
class MemberDataHandler : public Component {
  public:
    Ref<InputField> nameInputField;
    Ref<InputField> numberInputField;
    std::string memberName;
    std::string memberNumber;

    /// Follows the fields from the moment the entry is made, so no typing is missed.
    void Awake() override;

    void OnChangeName(std::string text) { memberName = std::move(text); }
    void OnChangeNumber(std::string text) { memberNumber = std::move(text); }

    /// What `talvo check` warns about: the pieces the plan needs, and its fields kept private.
    static void Rules(const MemberDataHandler& component, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("nameInputField", nameInputField);
        v("numberInputField", numberInputField);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnChangeName", &MemberDataHandler::OnChangeName);
        m("OnChangeNumber", &MemberDataHandler::OnChangeNumber);
    }
};

}  // namespace talvo
