#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/field.h"

namespace talvo {

/// Turns fields into the JSON of a save file and back. Only the save store includes this
/// (it brings the JSON library).
class SaveJson {
  public:
    /// Whether a field of this kind can be saved (references, records and assets cannot).
    static bool Savable(FieldKind kind);

    /// Reads `j` into the field. False when `j` does not fit the field itself; parts that do
    /// not fit keep their values and are listed in `problems` by their field path (`where`).
    static bool Read(const nlohmann::ordered_json& j, FieldRef field, const std::string& where,
                     std::vector<std::string>& problems);

    /// The JSON of the field; parts that cannot be saved are listed in `problems`.
    static nlohmann::ordered_json Write(FieldRef field, const std::string& where,
                                        std::vector<std::string>& problems);
};

}  // namespace talvo
