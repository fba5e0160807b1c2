#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace talvo {

/// One word of a script line; quoted words keep their quotes' meaning ("Start" is a text
/// selector, Start a name).
struct ScriptToken {
    std::string text;
    bool quoted = false;
};

/// One command of a learner script, with its line number (from 1) in the file.
struct ScriptLine {
    int number = 0;
    std::string command;  // "tap", "wait-scene", "expect"
    std::vector<ScriptToken> args;
    /// Set when the line could not be read (an unclosed quote); the runner reports it.
    std::string error;
};

/// A learner script: one command a line, `#` starts a comment (outside quotes), blank lines
/// are skipped. A quote inside a word quotes the rest of it (`name:"Start Button"`). Inside quotes, \" and
/// \\ stand for a quote and a backslash, \n, \t and \r for a line break, a tab and a carriage return.
class Script {
  public:
    std::string name;  // the path as given, for "SCRIPT:LINE:" reports
    std::vector<ScriptLine> lines;

    static Script Parse(const std::string& text, std::string name);
    /// The longest script file read, in bytes: far above any script written or recorded.
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

    /// Reads a regular file of at most kMaxBytes holding at least one command; false with
    /// `error` when it cannot be read, is not a regular file, is too long or is empty.
    static bool Load(const std::string& path, Script& out, std::string& error);

    /// A token written so Parse reads it back: quoted (with escapes) when asked or needed.
    static std::string Quote(const std::string& text);
    /// A token that reads back as `text`: as it stands when it is one plain word, else quoted.
    static std::string Word(const std::string& text);
};

}  // namespace talvo
