#pragma once

#include <string>

#include "platform/core/ref.h"

namespace talvo {

class InputField;
class Node;
class RuleReport;

/// The authoring rules the plan's components share about the fields the family types into.
class PlanFieldRules {
  public:
    /// `field` (at `path`) is set and private: a recorded session keeps no family text.
    static void PrivateField(const Ref<InputField>& field, const std::string& path, RuleReport& report);
    /// Every input field in the tree under `root` (named `path`) is private.
    static void PrivateFieldsUnder(const Node* root, const std::string& path, RuleReport& report);
};

}  // namespace talvo
