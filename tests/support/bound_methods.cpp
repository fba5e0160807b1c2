/*
 * Parses a pack file as JSON and walks it recursively, collecting the string under each "method"
 * key and whether it lies below a HoldButton's onHold.
 */
#include "support/bound_methods.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace talvo {

namespace {

// Whether the part of the file being read stands under a HoldButton's onHold.
enum class Under { File, Hold };

void Walk(const nlohmann::json& j, Under under, std::vector<BoundMethod>& out) {
    if (j.is_object()) {
        const bool holdButton = j.value("type", "") == "HoldButton";
        for (const auto& [key, value] : j.items()) {
            if (key == "method" && value.is_string())
                out.push_back({value.get<std::string>(), under == Under::Hold});
            // The mark is inherited: everything below onHold stays Hold at any depth, while a
            // HoldButton's other keys pass on what they were given.
            Walk(value, holdButton && key == "onHold" ? Under::Hold : under, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) Walk(e, under, out);
    }
}

}  // namespace

std::vector<BoundMethod> BoundMethods(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<BoundMethod> out;
    Walk(nlohmann::json::parse(in), Under::File, out);
    return out;
}

}  // namespace talvo
