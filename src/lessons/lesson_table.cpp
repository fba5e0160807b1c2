/*
 * Reads a lesson's TOML table key by key and turns a missing or mistyped value into a LessonError
 * at its place in the file. The typed readers go through Need, which notes each key in `used_`;
 * Done compares the table with those notes, so it has to come after the last read. Has and Node
 * note nothing. Sub and Tables return tables with notes of their own, so each needs its own Done.
 * The TOML table and the source are held by reference and must outlive the reader.
 */
#include "lessons/lesson_table.h"

namespace talvo {

std::string LessonTable::TypeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::string:
            return "text";
        case toml::node_type::integer:
            return "a whole number";
        case toml::node_type::floating_point:
            return "a number";
        case toml::node_type::boolean:
            return "true or false";
        case toml::node_type::array:
            return "a list";
        case toml::node_type::table:
            return "a table";
        default:
            return "a date or time";
    }
}

// An empty string has the right type, so it gets its own message instead of going through Wrong.
std::string LessonTable::Text(const std::string& key) {
    const toml::node& node = Need(key, "text");
    if (!node.is_string()) Wrong(node, key, "text");
    std::string value = node.as_string()->get();
    if (value.empty()) source_.Fail(node.source(), "expected some text for " + key + ", found \"\"");
    return value;
}

// The fallback stands in only for an absent key; a key that is present but empty or not a text
// still fails.
std::string LessonTable::OptText(const std::string& key, const std::string& fallback) {
    return Has(key) ? Text(key) : fallback;
}

int LessonTable::Int(const std::string& key) {
    const toml::node& node = Need(key, "a whole number");
    // A value such as 4.0 fails too, since TOML types it as a float.
    if (!node.is_integer()) Wrong(node, key, "a whole number");
    return static_cast<int>(node.as_integer()->get());
}

std::vector<std::string> LessonTable::Texts(const std::string& key, std::size_t atLeast) {
    const toml::array& array = Array(key, "a list of texts");
    std::vector<std::string> texts;
    for (const toml::node& element : array) {
        if (!element.is_string() || element.as_string()->get().empty())
            source_.Fail(element.source(), "expected a text in " + key + ", found " + TypeName(element));
        texts.push_back(element.as_string()->get());
    }
    // With atLeast 2 and a single entry, the message ends in "found 1". Passing 0 permits an empty
    // list.
    if (texts.size() < atLeast)
        source_.Fail(array.source(), "expected at least " + std::to_string(atLeast) + " in " + key +
                                         ", found " + std::to_string(texts.size()));
    return texts;
}

std::vector<LessonTable> LessonTable::Tables(const std::string& key, const std::string& what) {
    const toml::array& array = Array(key, "a list of " + what);
    std::vector<LessonTable> tables;
    for (const toml::node& element : array) {
        if (!element.is_table())
            source_.Fail(element.source(),
                         "expected " + what + " (a table) in " + key + ", found " + TypeName(element));
        // The element's table is referenced, not copied, and `what` becomes the name its own
        // messages use.
        tables.emplace_back(*element.as_table(), source_, what);
    }
    if (tables.empty()) source_.Fail(array.source(), "expected at least one " + what + " in " + key);
    return tables;
}

LessonTable LessonTable::Sub(const std::string& key, const std::string& what) {
    const toml::node& node = Need(key, what + " (a table)");
    if (!node.is_table()) Wrong(node, key, what + " (a table)");
    return LessonTable(*node.as_table(), source_, what);
}

void LessonTable::Done(const std::string& why) const {
    for (const auto& [key, node] : table_)
        if (!used_.count(std::string(key.str())))
            source_.Fail(
                key.source().begin.line ? key.source() : node.source(),
                why.empty() ? "unknown key " + std::string(key.str()) + " in " + what_
                            : "expected nothing but the kind (" + why + "), found " + std::string(key.str()));
}

// The key is noted before the lookup. A missing key has no node to point at, so the error gives
// the position of the whole table.
const toml::node& LessonTable::Need(const std::string& key, const std::string& expected) {
    used_.insert(key);
    const toml::node* node = table_.get(key);
    if (!node) source_.Fail(where(), "expected " + key + " (" + expected + ") in " + what_ + ", found none");
    return *node;
}

const toml::array& LessonTable::Array(const std::string& key, const std::string& expected) {
    const toml::node& node = Need(key, expected);
    if (!node.is_array()) Wrong(node, key, expected);
    return *node.as_array();
}

void LessonTable::Wrong(const toml::node& node, const std::string& key, const std::string& expected) const {
    source_.Fail(node.source(), "expected " + expected + " for " + key + ", found " + TypeName(node));
}

}  // namespace talvo
