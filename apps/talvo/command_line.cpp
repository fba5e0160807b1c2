/*
 * Sorts a command's arguments into words, flags and option values, and finds a pack when the user
 * names none. The constructor parses in one pass and stops at the first error, so whatever stood
 * before the error stays recorded and can still be asked for. The number and size readers are
 * static: they work on text the caller already holds.
 */
#include "command_line.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace talvo {

CommandLine::CommandLine(const std::vector<std::string>& args, const std::set<std::string>& valued,
                         const std::set<std::string>& flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A bare "--" is too short for this test and becomes a word.
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            if (valued.count(a)) {
                if (i + 1 >= args.size()) {
                    error_ = a + " needs a value";
                    return;
                }
                // The next argument is taken whatever it looks like, and ++i keeps the loop from
                // reading it again: "--seed 7" stores "7". A repeated option keeps its last value.
                values_[a] = args[++i];
                seen_.insert(a);
            } else if (flags.count(a)) {
                seen_.insert(a);
            } else {
                error_ = "unknown option " + a;
                return;
            }
        } else {
            words_.push_back(a);
        }
    }
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

bool CommandLine::ParseNumber(const std::string& text, const NumberRange& range, double& out) {
    return range.Parse(text, out);
}

bool CommandLine::ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    constexpr NumberRange kSide{NumberKind::Whole, 1, 16384};
    double w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), kSide, w) || !ParseNumber(text.substr(x + 1), kSide, h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384 || w != std::floor(w) || h != std::floor(h)) return false;
    // Both sides are whole and within 1 to 16384 here, so the casts are exact. A failed parse
    // leaves both outputs untouched.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::string DefaultPack(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If argv0 is null too, exe stays empty and the folder search is skipped.
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        fs::path dir = exe.parent_path();
        // Installed, the pack is found from the program's own place, so a moved prefix still works;
        // in a build folder, beside it or one folder up.
        for (const fs::path& candidate : {(dir / TALVO_INSTALLED_PACK).lexically_normal(),
                                          dir / "content" / "demo", dir.parent_path() / "content" / "demo"})
            if (fs::is_regular_file(candidate / "pack.json", ec)) return candidate.string();
    }
    return TALVO_SOURCE_PACK;
}

}  // namespace talvo
