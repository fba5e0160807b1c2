#pragma once

#include <set>
#include <string>
#include <vector>

#include <toml++/toml.h>

#include "lessons/lesson_source.h"

namespace talvo {

/// One TOML table of a lesson, read key by key; the keys left unread at the end are mistakes.
class LessonTable {
  public:
    /// How a message names the kind of value a node holds ("text", "a list" ...).
    static std::string TypeName(const toml::node& node);

    LessonTable(const toml::table& table, const LessonSource& source, std::string what)
        : table_(table), source_(source), what_(std::move(what)) {}

    const toml::source_region& where() const { return table_.source(); }
    const LessonSource& source() const { return source_; }

    bool Has(const std::string& key) const { return table_.contains(key); }

    std::string Text(const std::string& key);
    std::string OptText(const std::string& key, const std::string& fallback = "");
    int Int(const std::string& key);
    std::vector<std::string> Texts(const std::string& key, std::size_t atLeast = 1);
    /// A list of tables (`[[key]]` or `key = [{...}, ...]`).
    std::vector<LessonTable> Tables(const std::string& key, const std::string& what);
    LessonTable Sub(const std::string& key, const std::string& what);
    const toml::node& Node(const std::string& key) const { return *table_.get(key); }

    /// Every key must have been read: a key left over is a misspelling or a field of another kind.
    void Done() const { Done(""); }
    /// The same, where `why` says why nothing but what was read may be given ("" for the usual).
    void Done(const std::string& why) const;

  private:
    const toml::node& Need(const std::string& key, const std::string& expected);
    const toml::array& Array(const std::string& key, const std::string& expected);
    [[noreturn]] void Wrong(const toml::node& node, const std::string& key,
                            const std::string& expected) const;

    const toml::table& table_;
    const LessonSource& source_;
    std::string what_;
    std::set<std::string> used_;
};

}  // namespace talvo
