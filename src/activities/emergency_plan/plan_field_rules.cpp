/*
 * Warns about plan input fields that are missing or not marked private, either for one known field
 * or for a whole tree of nodes.
 */
#include "activities/emergency_plan/plan_field_rules.h"

#include "platform/core/node.h"
#include "platform/core/rule_report.h"
#include "platform/ui/input_field.h"

namespace talvo {

void PlanFieldRules::PrivateField(const Ref<InputField>& field, const std::string& path, RuleReport& report) {
    // A missing field gives one warning and ends the check, as there is no privacy setting to
    // read.
    if (!field) {
        report.Warning(path, "an input field", "none");
        return;
    }
    if (field->privacy != InputPrivacy::Private)
        report.Warning(path + "/privacy", "Private (the family's own text stays out of recordings)",
                       "Recorded");
}

void PlanFieldRules::PrivateFieldsUnder(const Node* root, const std::string& path, RuleReport& report) {
    if (!root) return;
    if (const InputField* field = root->GetComponent<InputField>();
        field && field->privacy != InputPrivacy::Private)
        report.Warning(path + "/" + root->name() + "/privacy",
                       "Private (the family's own text stays out of recordings)", "Recorded");
    // The path grows by one node name per level: a field on Name under Step, started at
    // "/emergencySteps/0", is reported at "/emergencySteps/0/Step/Name/privacy".
    for (const auto& child : root->Children())
        PrivateFieldsUnder(child.get(), path + "/" + root->name(), report);
}

}  // namespace talvo
