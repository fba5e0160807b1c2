/*
 * Records the paths that a type's rules report, so a test can compare them in the order they came.
 */
#include "support/rule_paths.h"

namespace talvo {

void RulePaths::Warning(const std::string& path, const std::string&, const std::string&) {
    paths.push_back(path);
}

void RulePaths::Error(const std::string& path, const std::string&, const std::string&) {
    paths.push_back("error " + path);
}

std::string RulePaths::Quote(const std::string& text) const {
    return "\"" + text + "\"";
}

bool RulePaths::HasScene(const std::string&) const {
    return true;
}

bool RulePaths::Answers(const std::string&, const std::string&, AnswerRule) const {
    return true;
}

// A later board replaces an earlier one, so a test sees only the last field and count.
void RulePaths::Board(const std::string& field, std::size_t count) {
    boardField = field;
    buttons = count;
}

}  // namespace talvo
