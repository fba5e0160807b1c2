#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace talvo {

class TypeRegistry;

/// `talvo lesson build FILE.toml [--pack DIR]` and `talvo lesson remove ID [--pack DIR]`.
/// Build reads the lesson, speaks its missing clips, writes it into the pack (replacing its
/// last build) and runs the pack check; a mistake in the lesson is one line on `err` naming
/// file, line and column, and nothing is written. Returns 0, 1 (a mistake, or check errors)
/// or 2 (usage).
int RunLessonCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::function<void(TypeRegistry&)>& registerTypes);

/// `talvo voice PACK [--voice NAME]`: speaks every text of the pack's records that has no clip.
int RunVoiceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace talvo
