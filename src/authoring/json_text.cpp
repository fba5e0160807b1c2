#include "authoring/json_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "authoring/problem_list.h"

namespace talvo {

namespace {

using json = nlohmann::json;

/// Line and column (both from 1) of the byte at `offset`.
std::string Position(const std::string& text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

/// Builds the document as the library's own reader does, and also tells where a number is too
/// large (the library's reader throws that without a place) and which keys an object repeats
/// (the library keeps the last silently).
class CheckingReader {
  public:
    CheckingReader(const std::string& file, const std::string& text, json& out, ProblemList& problems,
                   std::size_t valuesLeft)
        : dom_(out, /*allow_exceptions=*/false),
          file_(file),
          text_(text),
          problems_(problems),
          valuesLeft_(valuesLeft) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return Value() && dom_.number_float(v, s);
    }
    bool string(json::string_t& v) { return Value() && dom_.string(v); }
    bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) {
        if (!Value() || !Deeper()) return false;
        levels_.push_back({true, 0, {}, {}});
        return dom_.start_object(n);
    }
    bool key(json::string_t& k) {
        Level& level = levels_.back();
        level.key = k;
        if (level.keys.size() >= JsonLimits::kObjectKeys)
            return Refuse("at most " + std::to_string(JsonLimits::kObjectKeys) + " keys in an object",
                          "more");
        if (!level.keys.insert(k).second)
            problems_.Error(file_, Pointer(), "each key once in an object",
                            "\"" + k + "\" again (the last one would win)");
        return dom_.key(k);
    }
    bool end_object() {
        levels_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        if (!Value() || !Deeper()) return false;
        levels_.push_back({false, 0, {}, {}});
        return dom_.start_array(n);
    }
    bool end_array() {
        levels_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // The reader counts bytes from 1 and points at the byte it stumbled on; a number too large
        // is told at its first digit.
        std::size_t offset = position > 0 ? position - 1 : 0;
        if (e.id == 406 && offset + 1 >= token.size()) offset = offset + 1 - token.size();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." or
        // "[json.exception.out_of_range.406] number overflow parsing '1e400'": the place is ours.
        std::string detail = e.what();
        if (std::size_t end = detail.find("] "); end != std::string::npos) detail.erase(0, end + 2);
        if (detail.rfind("parse error", 0) == 0)
            if (std::size_t colon = detail.find(": "); colon != std::string::npos) detail.erase(0, colon + 2);
        problems_.Error(file_, Position(text_, offset), "valid JSON", detail);
        failed_ = true;
        return false;
    }
    bool failed() const { return failed_; }
    std::size_t valuesUsed() const { return values_; }

  private:
    struct Level {
        bool object;
        std::size_t index;  // the next element's index in an array
        std::string key;
        std::set<std::string> keys;
    };

    // Counts array elements, so a repeated key's pointer names its place, and every value
    // against the limits.
    bool Value() {
        if (!levels_.empty() && !levels_.back().object) {
            Level& level = levels_.back();
            ++level.index;
            if (level.index > JsonLimits::kArrayItems)
                return Refuse("at most " + std::to_string(JsonLimits::kArrayItems) + " items in an array",
                              "more");
        }
        if (++values_ > JsonLimits::kFileValues)
            return Refuse("at most " + std::to_string(JsonLimits::kFileValues) + " values in a file", "more");
        if (values_ > valuesLeft_)
            return Refuse("at most " + std::to_string(JsonLimits::kPackValues) +
                              " values in all the pack's files together",
                          "more (the files read before this one hold the rest)");
        return true;
    }
    bool Deeper() {
        if (levels_.size() < JsonLimits::kDepth) return true;
        return Refuse("arrays and objects at most " + std::to_string(JsonLimits::kDepth) + " deep",
                      "a deeper one");
    }
    // Stops the parse: what was read so far is dropped.
    bool Refuse(const std::string& expected, const std::string& found) {
        problems_.Error(file_, Pointer(), expected, found);
        failed_ = true;
        return false;
    }
    std::string Pointer() const {
        std::string out;
        for (auto& level : levels_)
            out += "/" + (level.object ? PointerToken(level.key) : std::to_string(level.index - 1));
        return out;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    const std::string& file_;
    const std::string& text_;
    ProblemList& problems_;
    std::vector<Level> levels_;
    std::size_t values_ = 0;
    std::size_t valuesLeft_;
    bool failed_ = false;
};

/// Walks a document only until the wanted top-level key's value.
class TopLevelKeyReader {
  public:
    explicit TopLevelKeyReader(const std::string& key) : key_(key) {}

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(json::number_integer_t) { return Value(); }
    bool number_unsigned(json::number_unsigned_t) { return Value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
    bool binary(json::binary_t&) { return Value(); }
    bool string(json::string_t& v) {
        if (atKey_) {
            found = TopLevelText::Found;
            value = v;
            return false;
        }
        return Value();
    }
    bool start_object(std::size_t) {
        if (atKey_) return Stop();
        if (depth_ == 0) found = TopLevelText::Absent;
        ++depth_;
        return true;
    }
    bool end_object() {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) {
        if (!Value()) return false;
        ++depth_;
        return true;
    }
    bool end_array() {
        --depth_;
        return true;
    }
    bool key(json::string_t& k) {
        atKey_ = depth_ == 1 && k == key_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        found = TopLevelText::Other;
        return false;
    }

    TopLevelText found = TopLevelText::Other;
    std::string value;

  private:
    // Any value but a text where the key is, or a top level that is no object, ends the walk.
    bool Value() { return atKey_ || depth_ == 0 ? Stop() : true; }
    bool Stop() {
        found = TopLevelText::Other;
        return false;
    }

    const std::string& key_;
    int depth_ = 0;
    bool atKey_ = false;
};

}  // namespace

TopLevelText FindTopLevelText(const std::string& text, const std::string& key, std::string& out) {
    TopLevelKeyReader reader(key);
    json::sax_parse(text, &reader, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
    if (reader.found == TopLevelText::Found) out = std::move(reader.value);
    return reader.found;
}

bool ParseJsonText(const std::string& file, const std::string& text, nlohmann::json& out,
                   ProblemList& problems, JsonBudget* budget) {
    if (text.size() > JsonLimits::kFileBytes) {
        problems.Error(file, "", "a file of at most " + std::to_string(JsonLimits::kFileBytes >> 20) + " MB",
                       "a file of " + std::to_string(text.size()) + " bytes");
        out = nullptr;
        return false;
    }
    CheckingReader reader(file, text, out, problems, budget ? budget->values : JsonLimits::kPackValues);
    bool ok = json::sax_parse(text, &reader, json::input_format_t::json, /*strict=*/true,
                              /*ignore_comments=*/true);
    if (!ok || reader.failed()) {
        out = nullptr;
        return false;
    }
    // Only what is kept counts against the pack: a file that failed is dropped.
    if (budget) budget->values -= std::min(budget->values, reader.valuesUsed());
    return true;
}

}  // namespace talvo

namespace talvo {

std::string PointerToken(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace talvo
