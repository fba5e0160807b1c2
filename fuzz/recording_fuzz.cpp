// libFuzzer target for recordings: a session recording is a learner script whose names and
// texts the recorder writes with Script::Word and Script::Quote, and replay reads back with
// Script::Parse. The input is split at NUL bytes into words of one line (the first the
// command); what is written must read back as the same words, and parse without fault.
//
// Build and run: see fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "scripting/script.h"
#include "scripting/selector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    if (words.size() < 2) return 0;
    // The command is a plain word the recorder picks; the rest are the recorded names and texts.
    std::string line = "tap";
    for (std::size_t i = 1; i < words.size(); ++i)
        line +=
            " " + ((words[0].size() & 1) ? talvo::Script::Quote(words[i]) : talvo::Script::Word(words[i]));
    talvo::Script script = talvo::Script::Parse(line + "\n", "fuzz.recording");
    if (script.lines.size() != 1 || !script.lines[0].error.empty()) std::abort();
    const talvo::ScriptLine& read = script.lines[0];
    if (read.command != "tap" || read.args.size() != words.size() - 1) std::abort();
    for (std::size_t i = 0; i < read.args.size(); ++i) {
        if (read.args[i].text != words[i + 1]) std::abort();
        talvo::Selector selector;
        std::string error;
        talvo::Selector::Parse(read.args[i], selector, error);
    }
    return 0;
}
