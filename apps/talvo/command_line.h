#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/number_range.h"

namespace talvo {

/// A command's arguments: words, `--flag`s and `--option VALUE`s, in any order.
class CommandLine {
  public:
    /// `valued` names the options that take a value; any other `--name` is a flag.
    CommandLine(const std::vector<std::string>& args, const std::set<std::string>& valued,
                const std::set<std::string>& flags);

    /// False when an unknown option or a missing value was met; see error().
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    const std::vector<std::string>& words() const { return words_; }
    bool Has(const std::string& name) const { return seen_.count(name) > 0; }
    std::string Value(const std::string& name, const std::string& fallback = "") const;

    /// Reads "WxH"; false when it is not two positive whole numbers.
    static bool ParseSize(const std::string& text, int& width, int& height);
    /// Reads a number of `range`; false when it is not one.
    static bool ParseNumber(const std::string& text, const NumberRange& range, double& out);

  private:
    std::vector<std::string> words_;
    std::set<std::string> seen_;
    std::map<std::string, std::string> values_;
    std::string error_;
};

/// The demo pack installed with the program (TALVO_INSTALLED_PACK, relative to the program's
/// folder), else the one next to it (content/demo beside it or one folder up), else the source
/// tree's (TALVO_SOURCE_PACK; empty when the program was built without one).
std::string DefaultPack(const char* argv0);

}  // namespace talvo
