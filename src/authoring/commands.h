#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace talvo {

class TypeRegistry;

/// `talvo check PACK`: loads the pack, builds every scene and template off stage, prints every
/// problem ("FILE: WHERE: error: expected X, found Y") and a summary. The checking world's
/// registry already holds the layer's types; `registerTypes` adds the game's.
/// Returns 0 when there is no error (warnings allowed), 1 on any error, 2 on a usage fault.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out,
                    const std::function<void(TypeRegistry&)>& registerTypes);

/// `talvo new "MENU PATH" ID [--pack DIR]`: writes DIR/records/ID.json (DIR defaults to the
/// current folder), a record of the type with that authoring menu path, every field at its
/// default and every list empty. Refuses to overwrite a file. Returns 0 on success, 1 otherwise.
int RunNewCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace talvo
