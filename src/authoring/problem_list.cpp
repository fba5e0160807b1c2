/*
 * Collects problems, shortens their long parts, counts them by severity and hands each one to the
 * forwarder if one is set.
 */
#include "authoring/problem_list.h"

#include "platform/core/utf8.h"

namespace talvo {

void ProblemList::Error(const std::string& file, const std::string& where, std::string expected,
                        std::string found) {
    Add({Severity::Error, file, where, std::move(expected), std::move(found)});
}

void ProblemList::Warning(const std::string& file, const std::string& where, std::string expected,
                          std::string found) {
    Add({Severity::Warning, file, where, std::move(expected), std::move(found)});
}

namespace {

// A hostile file can make any part of a message huge (a 5 MB string, a key of a million bytes).
constexpr std::size_t kMaxQuotedBytes = 200;

// Cuts a part over 200 bytes at the length Utf8Prefix gives and adds the full size, so 5000 bytes
// end in "... (5000 bytes in all)".
void Cap(std::string& part) {
    if (part.size() <= kMaxQuotedBytes) return;
    std::size_t total = part.size();
    part.resize(Utf8Prefix(part, kMaxQuotedBytes));
    part += "... (" + std::to_string(total) + " bytes in all)";
}

}  // namespace

void ProblemList::Add(Problem problem) {
    Cap(problem.where);
    Cap(problem.expected);
    Cap(problem.found);
    (problem.severity == Severity::Error ? errors_ : warnings_)++;
    // Stored before it is forwarded: after the move only the copy in the list can be relied on.
    problems_.push_back(std::move(problem));
    if (forwarder_) forwarder_(problems_.back());
}

bool ProblemList::Mentions(const std::string& part) const {
    for (auto& p : problems_)
        if (p.Text().find(part) != std::string::npos) return true;
    return false;
}

// The forwarder stays set.
void ProblemList::Clear() {
    problems_.clear();
    errors_ = warnings_ = 0;
}

}  // namespace talvo
