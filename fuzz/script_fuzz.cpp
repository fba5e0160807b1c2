// libFuzzer target for learner scripts as `talvo run` reads them: any text is parsed into
// lines, and each word of each line is read as a selector the way the runner resolves taps
// and checks. Nothing may crash, hang or leak.
//
// Build and run: see fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scripting/script.h"
#include "scripting/selector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    talvo::Script script = talvo::Script::Parse(text, "fuzz.script");
    for (const talvo::ScriptLine& line : script.lines) {
        for (const talvo::ScriptToken& token : line.args) {
            talvo::Selector selector;
            std::string error;
            talvo::Selector::Parse(token, selector, error);
        }
    }
    return 0;
}
