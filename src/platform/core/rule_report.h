#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace talvo {

/// Where a type's authoring rules say what they find. A record or component type that has
/// rules declares `static void Rules(const T& value, RuleReport& report)`; the registry finds it
/// like `Fields` and `Methods`, and the pack check runs it on every authored value. Paths are
/// JSON paths inside the value ("/answer", "/choices/2").
class RuleReport {
  public:
    /// How an activity compares a pressed answer with the authored one.
    enum class AnswerRule {
        Exact,
        Normalised,                 // lower case, spaces removed
        NormalisedComparisonWords,  // "<" and ">" answer as "lessThan" and "greaterThan" first
    };

    virtual ~RuleReport() = default;

    /// A gap the learner would meet: the game goes on without the missing piece.
    virtual void Warning(const std::string& path, const std::string& expected, const std::string& found) = 0;
    /// Content the game cannot play at all (it skips it, with a log line): `talvo check` fails.
    virtual void Error(const std::string& path, const std::string& expected, const std::string& found) = 0;
    /// Authored text as the check prints it (quoted, shortened).
    virtual std::string Quote(const std::string& text) const = 0;
    /// Whether the pack has a scene of this name.
    virtual bool HasScene(const std::string& name) const = 0;
    /// Whether pressing `shown` gives `answer` by `rule`.
    virtual bool Answers(const std::string& shown, const std::string& answer, AnswerRule rule) const = 0;

    /// A component's board of answer buttons, one per entry of `field`: every question its
    /// content lists reach must offer at least `buttons` answers.
    virtual void Board(const std::string& field, std::size_t buttons) {
        (void)field;
        (void)buttons;
    }
    /// A question offering `count` answers from `field`, one per button of the board that plays it.
    virtual void Offers(const std::string& field, std::size_t count) {
        (void)field;
        (void)count;
    }

    /// Every entry of a list the learner plays through names a record: a null entry is an error.
    template <class T>
    void NoEmptyEntries(const std::vector<const T*>& list, const std::string& field,
                        const std::string& what) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]) Error("/" + field + "/" + std::to_string(i), what, "null (an empty entry)");
    }

    /// Readers take the first element of `list`; an empty one is a warning.
    template <class T>
    void NeedFirst(const std::vector<T>& list, const std::string& field, const std::string& what) {
        if (list.empty()) Warning("/" + field, what, "an empty list");
    }
};

}  // namespace talvo
