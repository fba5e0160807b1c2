#include "activities/emergency_plan/member_data_handler.h"

#include "platform/ui/input_field.h"

namespace talvo {

void MemberDataHandler::Awake() {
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

}  // namespace talvo
