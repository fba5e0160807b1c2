/*
 * Copies what is typed for one family member into memberName and memberNumber through change
 * listeners, and checks how its two input fields are set up.
 */
#include "activities/emergency_plan/member_data_handler.h"

#include "activities/emergency_plan/plan_field_rules.h"
#include "platform/core/rule_report.h"
#include "platform/ui/input_field.h"

namespace talvo {

void MemberDataHandler::Awake() {
    // The listeners capture this reference rather than a bare pointer, and test it before writing,
    // because they are stored in the fields' events.
    Ref<MemberDataHandler> self = this;
    if (InputField* field = nameInputField.get())
        field->onValueChanged.AddListener([self, field = Ref<InputField>(field)] {
            if (self && field) self->memberName = field->text;
        });
    if (InputField* field = numberInputField.get())
        field->onValueChanged.AddListener([self, field = Ref<InputField>(field)] {
            if (self && field) self->memberNumber = field->text;
        });
}

void MemberDataHandler::Rules(const MemberDataHandler& member, RuleReport& report) {
    PlanFieldRules::PrivateField(member.nameInputField, "/nameInputField", report);
    PlanFieldRules::PrivateField(member.numberInputField, "/numberInputField", report);
    // A missing field is already reported by the check above, so the content type is looked at
    // only when the field exists.
    if (member.numberInputField && member.numberInputField->contentType != InputContentType::PhoneNumber)
        report.Warning("/numberInputField/contentType", "PhoneNumber (digits, spaces, +, - and parentheses)",
                       "another content type");
}

}  // namespace talvo
