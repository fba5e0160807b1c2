/*
 * Keeps the three address strings in step with their input fields through change listeners, and
 * hands the same fields to the shared privacy check.
 */
#include "activities/emergency_plan/address_data_handler.h"

#include "activities/emergency_plan/plan_field_rules.h"
#include "platform/core/rule_report.h"
#include "platform/ui/input_field.h"

namespace talvo {

namespace {

// The pointer to member lets one function serve all three strings. A missing field is skipped, and
// both references are tested again when the event fires, because the listener may run long after
// this call.
void Follow(const Ref<InputField>& source, Ref<AddressDataHandler> self,
            std::string AddressDataHandler::*target) {
    InputField* field = source.get();
    if (!field) return;
    field->onValueChanged.AddListener([self, field = Ref<InputField>(field), target] {
        if (self && field) (*self).*target = field->text;
    });
}

}  // namespace

void AddressDataHandler::Awake() {
    Follow(streetInputField, this, &AddressDataHandler::street);
    Follow(baranggayInputField, this, &AddressDataHandler::baranggay);
    Follow(cityInputField, this, &AddressDataHandler::city);
}

void AddressDataHandler::Rules(const AddressDataHandler& address, RuleReport& report) {
    PlanFieldRules::PrivateField(address.streetInputField, "/streetInputField", report);
    PlanFieldRules::PrivateField(address.baranggayInputField, "/baranggayInputField", report);
    PlanFieldRules::PrivateField(address.cityInputField, "/cityInputField", report);
}

}  // namespace talvo
