#include "authoring/json_text.h"

#include <nlohmann/json.hpp>

#include "authoring/problem_list.h"

namespace talvo {

namespace {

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

}  // namespace

bool ParseJsonText(const std::string& file, const std::string& text, nlohmann::json& out,
                   ProblemList& problems) {
    try {
        out = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte counts from 1 and points at the byte it stumbled on.
        std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        std::string what = e.what();
        std::size_t colon = what.find(": ", what.find("parse error"));
        std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
        problems.Error(file, Position(text, offset), "valid JSON", detail);
    } catch (const nlohmann::json::exception& e) {
        problems.Error(file, "", "valid JSON", e.what());
    }
    return false;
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
