/*
 * Checks written numbers against a range and words that range for messages; Parse relies on Holds
 * for every limit.
 */
#include "platform/core/number_range.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace talvo {

namespace {

std::string Plain(double value) {
    char buffer[64];
    // Fifteen digits keep 4294967295 whole instead of switching to an exponent.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

}  // namespace

bool NumberRange::Parse(const std::string& text, double& out) const {
    if (text.empty() || text.size() > 64) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // "12abc" stops before its end and is refused; overflow gives infinity, which Holds rejects.
    if (end != text.c_str() + text.size() || !Holds(value)) return false;
    out = value;
    return true;
}

bool NumberRange::Holds(double value) const {
    return std::isfinite(value) && value >= min && value <= max &&
           (kind == NumberKind::Real || value == std::floor(value));
}

std::string NumberRange::Describe() const {
    return std::string(kind == NumberKind::Whole ? "a whole number" : "a number") + " from " + Plain(min) +
           " to " + Plain(max);
}

}  // namespace talvo
