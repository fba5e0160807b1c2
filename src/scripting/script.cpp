#include "scripting/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace talvo {

namespace {

// Reads a quoted section from just after its opening quote, undoing the escapes; false when
// the line ends before the closing quote.
bool ReadQuoted(const std::string& raw, std::size_t& i, std::string& text) {
    while (i < raw.size()) {
        char d = raw[i++];
        if (d == '\\' && i < raw.size() && (raw[i] == '"' || raw[i] == '\\')) {
            text += raw[i++];
        } else if (d == '\\' && i < raw.size() && (raw[i] == 'n' || raw[i] == 't' || raw[i] == 'r')) {
            text += raw[i] == 'n' ? '\n' : raw[i] == 't' ? '\t' : '\r';
            ++i;
        } else if (d == '"') {
            return true;
        } else {
            text += d;
        }
    }
    return false;
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

ScriptLine ParseLine(const std::string& raw, int number) {
    ScriptLine line;
    line.number = number;
    std::vector<ScriptToken> tokens;
    std::size_t i = 0;
    while (i < raw.size()) {
        char c = raw[i];
        if (Blank(c)) {
            ++i;
            continue;
        }
        if (c == '#') break;
        ScriptToken token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            if (!ReadQuoted(raw, i, token.text)) line.error = "a closing quote";
        } else {
            // A quote inside a word quotes the rest of it: name:"Start Button" is one name.
            while (i < raw.size() && !Blank(raw[i])) {
                if (raw[i] == '"') {
                    ++i;
                    if (!ReadQuoted(raw, i, token.text)) line.error = "a closing quote";
                } else {
                    token.text += raw[i++];
                }
            }
        }
        tokens.push_back(std::move(token));
    }
    if (!tokens.empty()) {
        line.command = tokens.front().text;
        line.args.assign(tokens.begin() + 1, tokens.end());
    }
    return line;
}

}  // namespace

Script Script::Parse(const std::string& text, std::string name) {
    Script script;
    script.name = std::move(name);
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        ScriptLine line = ParseLine(raw, number);
        // The number counts skipped blank and comment lines too, so it matches the file. A lone
        // opening quote gives an empty command but is kept for its error.
        if (!line.command.empty() || !line.error.empty()) script.lines.push_back(std::move(line));
    }
    return script;
}

bool Script::Load(const std::string& path, Script& out, std::string& error) {
    // Only a regular file: a device never ends, a FIFO may never speak, a folder holds no lines.
    // O_NONBLOCK keeps the open itself from waiting on a FIFO before the check below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = path + " is not a script file (a script is a regular file)";
        return false;
    }
    std::string text;
    char buffer[65536];
    bool tooLong = false;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > kMaxBytes) {
            tooLong = true;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (tooLong) {
        error =
            path + " is longer than a script may be (" + std::to_string(kMaxBytes / (1024 * 1024)) + " MB)";
        return false;
    }
    out = Parse(text, path);
    if (out.lines.empty()) {
        error = path + " holds no commands (an empty script checks nothing)";
        return false;
    }
    return true;
}

std::string Script::Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A line break would end the script's line: written as an escape, like a tab.
        if (c == '\n' || c == '\t' || c == '\r') {
            out += c == '\n' ? "\\n" : c == '\t' ? "\\t" : "\\r";
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Script::Word(const std::string& text) {
    // Empty text must be quoted or its token would vanish. A # forces quotes anywhere, though only
    // a leading one would start a comment.
    bool plain = !text.empty() && text.find_first_of(" \t\r\n\"#\\") == std::string::npos;
    return plain ? text : Quote(text);
}

}  // namespace talvo
