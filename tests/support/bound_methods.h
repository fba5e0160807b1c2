#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvo {

/// One method a scene or template file binds ("method": "ExitGame"), and whether the binding
/// stands under a HoldButton's onHold (so that one press cannot call it).
struct BoundMethod {
    std::string method;
    bool inHold = false;
};

/// Every method the pack file binds, in file order.
std::vector<BoundMethod> BoundMethods(const std::filesystem::path& file);

}  // namespace talvo
