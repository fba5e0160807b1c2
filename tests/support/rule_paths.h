#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/rule_report.h"

namespace talvo {

/// A rule report for tests of a type's rules: it collects the paths warned about ("error "
/// before an error's) and the board declared, quotes plainly, and takes every scene and answer.
struct RulePaths : RuleReport {
    std::vector<std::string> paths;
    std::string boardField;
    std::size_t buttons = 0;

    void Warning(const std::string& path, const std::string& expected, const std::string& found) override;
    void Error(const std::string& path, const std::string& expected, const std::string& found) override;
    std::string Quote(const std::string& text) const override;
    bool HasScene(const std::string& name) const override;
    bool Answers(const std::string& shown, const std::string& answer, AnswerRule rule) const override;
    void Board(const std::string& field, std::size_t count) override;
};

}  // namespace talvo
