#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace talvo {

class TypeRegistry;

/// `talvo schema`: prints the type registry as JSON, the one source the pack tools read:
/// every record type (menu path, fields and their kinds), every component type (fields,
/// bindable methods, whether it has authoring rules, its declared tables such as the content
/// selection), and the words the comparison buttons answer with. `registerTypes` adds the game's component
/// types. Returns 0, or 2 on a usage fault.
int RunSchemaCommand(const std::vector<std::string>& args, std::ostream& out,
                     const std::function<void(TypeRegistry&)>& registerTypes);

}  // namespace talvo
