#include "platform/core/number_range.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace talvo {

namespace {

std::string Plain(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

}  // namespace

bool NumberRange::Parse(const std::string& text, double& out) const {
    if (text.empty() || text.size() > 64) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    if (value < min || value > max) return false;
    if (kind == NumberKind::Whole && value != std::floor(value)) return false;
    out = value;
    return true;
}

std::string NumberRange::Describe() const {
    return std::string(kind == NumberKind::Whole ? "a whole number" : "a number") + " from " + Plain(min) +
           " to " + Plain(max);
}

}  // namespace talvo
