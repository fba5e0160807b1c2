#include "authoring/problem_list.h"

namespace talvo {

void ProblemList::Error(const std::string& file, const std::string& where, std::string expected,
                        std::string found) {
    Add({Severity::Error, file, where, std::move(expected), std::move(found)});
}

void ProblemList::Warning(const std::string& file, const std::string& where, std::string expected,
                          std::string found) {
    Add({Severity::Warning, file, where, std::move(expected), std::move(found)});
}

void ProblemList::Add(Problem problem) {
    (problem.severity == Severity::Error ? errors_ : warnings_)++;
    problems_.push_back(std::move(problem));
    if (forwarder_) forwarder_(problems_.back());
}

bool ProblemList::Mentions(const std::string& part) const {
    for (auto& p : problems_)
        if (p.Text().find(part) != std::string::npos) return true;
    return false;
}

void ProblemList::Clear() {
    problems_.clear();
    errors_ = warnings_ = 0;
}

}  // namespace talvo
