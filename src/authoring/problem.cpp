/*
 * Puts the parts of a problem into one line of text, with "/" for an empty place.
 */
#include "authoring/problem.h"

namespace talvo {

std::string Problem::Text() const {
    std::string out = file;
    out += ": ";
    out += where.empty() ? "/" : where;
    out += severity == Severity::Error ? ": error: expected " : ": warning: expected ";
    out += expected;
    out += ", found ";
    out += found;
    return out;
}

}  // namespace talvo
