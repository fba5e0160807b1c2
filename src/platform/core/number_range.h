#pragma once

#include <string>

namespace talvo {

enum class NumberKind { Whole, Real };

/// The numbers a written value (a script's word, a command-line option) may hold. Text is read
/// whole (no trailing letters), finite and inside [min, max], so no later conversion to an
/// integer can overflow or wrap.
struct NumberRange {
    NumberKind kind = NumberKind::Real;
    double min = 0;
    double max = 0;

    /// False (and `out` untouched) when `text` is no number of the range.
    bool Parse(const std::string& text, double& out) const;
    /// Whether `value` is finite, inside the range and whole when it must be.
    bool Holds(double value) const;
    /// "a whole number from 0 to 4294967295", "a number from 0 to 600".
    std::string Describe() const;
};

}  // namespace talvo
