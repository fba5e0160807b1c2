#pragma once

#include <string>
#include <vector>

namespace talvo {

// The program's commands; each takes the words after its name and returns the exit code.
int PlayCommand(const std::vector<std::string>& args, const char* argv0);
int ShotCommand(const std::vector<std::string>& args);
int RunCommand(const std::vector<std::string>& args);
int PlanCommand(const std::vector<std::string>& args);
int ProgressCommand(const std::vector<std::string>& args);

}  // namespace talvo
