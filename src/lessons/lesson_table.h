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

    std::string Text(const std::string& key) {
        const toml::node& node = Need(key, "text");
        if (!node.is_string()) Wrong(node, key, "text");
        std::string value = node.as_string()->get();
        if (value.empty()) source_.Fail(node.source(), "expected some text for " + key + ", found \"\"");
        return value;
    }
    std::string OptText(const std::string& key, const std::string& fallback = "") {
        return Has(key) ? Text(key) : fallback;
    }
    int Int(const std::string& key) {
        const toml::node& node = Need(key, "a whole number");
        if (!node.is_integer()) Wrong(node, key, "a whole number");
        return static_cast<int>(node.as_integer()->get());
    }
    std::vector<std::string> Texts(const std::string& key, std::size_t atLeast = 1) {
        const toml::array& array = Array(key, "a list of texts");
        std::vector<std::string> texts;
        for (const toml::node& element : array) {
            if (!element.is_string() || element.as_string()->get().empty())
                source_.Fail(element.source(), "expected a text in " + key + ", found " + TypeName(element));
            texts.push_back(element.as_string()->get());
        }
        if (texts.size() < atLeast)
            source_.Fail(array.source(), "expected at least " + std::to_string(atLeast) + " in " + key +
                                             ", found " + std::to_string(texts.size()));
        return texts;
    }
    /// A list of tables (`[[key]]` or `key = [{...}, ...]`).
    std::vector<LessonTable> Tables(const std::string& key, const std::string& what) {
        const toml::array& array = Array(key, "a list of " + what);
        std::vector<LessonTable> tables;
        for (const toml::node& element : array) {
            if (!element.is_table())
                source_.Fail(element.source(),
                             "expected " + what + " (a table) in " + key + ", found " + TypeName(element));
            tables.emplace_back(*element.as_table(), source_, what);
        }
        if (tables.empty()) source_.Fail(array.source(), "expected at least one " + what + " in " + key);
        return tables;
    }
    LessonTable Sub(const std::string& key, const std::string& what) {
        const toml::node& node = Need(key, what + " (a table)");
        if (!node.is_table()) Wrong(node, key, what + " (a table)");
        return LessonTable(*node.as_table(), source_, what);
    }
    const toml::node& Node(const std::string& key) const { return *table_.get(key); }

    /// Every key must have been read: a key left over is a misspelling or a field of another kind.
    void Done() const { Done(""); }
    /// The same, where `why` says why nothing but what was read may be given ("" for the usual).
    void Done(const std::string& why) const {
        for (const auto& [key, node] : table_)
            if (!used_.count(std::string(key.str())))
                source_.Fail(key.source().begin.line ? key.source() : node.source(),
                             why.empty() ? "unknown key " + std::string(key.str()) + " in " + what_
                                         : "expected nothing but the kind (" + why + "), found " +
                                               std::string(key.str()));
    }

  private:
    const toml::node& Need(const std::string& key, const std::string& expected) {
        used_.insert(key);
        const toml::node* node = table_.get(key);
        if (!node)
            source_.Fail(where(), "expected " + key + " (" + expected + ") in " + what_ + ", found none");
        return *node;
    }
    const toml::array& Array(const std::string& key, const std::string& expected) {
        const toml::node& node = Need(key, expected);
        if (!node.is_array()) Wrong(node, key, expected);
        return *node.as_array();
    }
    [[noreturn]] void Wrong(const toml::node& node, const std::string& key,
                            const std::string& expected) const {
        source_.Fail(node.source(), "expected " + expected + " for " + key + ", found " + TypeName(node));
    }

    const toml::table& table_;
    const LessonSource& source_;
    std::string what_;
    std::set<std::string> used_;
};

}  // namespace talvo
