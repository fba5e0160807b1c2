#pragma once

#include <string>

namespace talvo {

/// The shortest text that reads back as the same number ("0.7", "0.45", "15").
std::string NumberText(float value);

}  // namespace talvo
