#pragma once

#include <functional>
#include <string>
#include <vector>

#include "authoring/problem.h"

namespace talvo {

/// The problems found while loading or building, in the order they were met. An optional
/// forwarder sees each one as it is added (a running game writes them to its log).
class ProblemList {
  public:
    void Error(const std::string& file, const std::string& where, std::string expected, std::string found);
    void Warning(const std::string& file, const std::string& where, std::string expected, std::string found);
    void Add(Problem problem);

    const std::vector<Problem>& All() const { return problems_; }
    int ErrorCount() const { return errors_; }
    int WarningCount() const { return warnings_; }
    bool HasErrors() const { return errors_ > 0; }
    /// Whether some problem's text contains `part` (tests and tools look for one).
    bool Mentions(const std::string& part) const;
    void Clear();

    void SetForwarder(std::function<void(const Problem&)> forwarder) { forwarder_ = std::move(forwarder); }

  private:
    std::vector<Problem> problems_;
    int errors_ = 0;
    int warnings_ = 0;
    std::function<void(const Problem&)> forwarder_;
};

}  // namespace talvo
