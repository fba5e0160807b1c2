/*
 * Turns script text into numbered lines of a command and its arguments, and writes strings back in
 * a form the parser reads as one token. Load reads a file and passes it to Parse, which runs
 * ParseLine on each line. Quote and Word are the reverse direction, so their escapes must stay in
 * step with ParseLine.
 */
#include "scripting/script.h"

#include <fstream>
#include <sstream>

namespace talvo {

namespace {

ScriptLine ParseLine(const std::string& raw, int number) {
    ScriptLine line;
    line.number = number;
    std::vector<ScriptToken> tokens;
    std::size_t i = 0;
    while (i < raw.size()) {
        char c = raw[i];
        // Carriage returns count as blanks, so files with Windows line ends parse the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # opens a comment only where a token would start; inside a word, as in a#b, it is
        // ordinary text.
        if (c == '#') break;
        ScriptToken token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < raw.size()) {
                char d = raw[i++];
                // Other escapes are not special: in \q the backslash and the q are both kept.
                if (d == '\\' && i < raw.size() && (raw[i] == '"' || raw[i] == '\\')) {
                    token.text += raw[i++];
                } else if (d == '\\' && i < raw.size() && (raw[i] == 'n' || raw[i] == 't' || raw[i] == 'r')) {
                    token.text += raw[i] == 'n' ? '\n' : raw[i] == 't' ? '\t' : '\r';
                    ++i;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    token.text += d;
                }
            }
            if (!closed) line.error = "a closing quote";
        } else {
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r')
                token.text += raw[i++];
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = Parse(buffer.str(), path);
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
