/*
 * Gives a test its own copy of the demo pack in the temporary directory and runs the lesson and
 * check commands on it within the process, capturing their text. Lesson files are written beside
 * the pack, not in it, so Snapshot shows just what a build changed.
 */
#include "lessons/lesson_pack_fixture.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <sstream>

#include "activities/game_types.h"
#include "authoring/commands.h"
#include "lessons/lesson_command.h"

namespace talvo {

namespace fs = std::filesystem;

namespace {

void RegisterTypes(TypeRegistry& types) {
    RegisterGame({.types = &types});
}

}  // namespace

DemoPackCopy::DemoPackCopy() {
    // The process id keeps test programs running side by side apart, and the counter does so for
    // copies within one program.
    static std::atomic<int> count{0};
    root_ = fs::temp_directory_path() /
            ("talvo-lessons-" + std::to_string(getpid()) + "-" + std::to_string(count++));
    fs::remove_all(root_);
    fs::create_directories(root_);
    dir_ = root_ / "pack";
    fs::copy(fs::path(TALVO_SOURCE_DIR) / "content/demo", dir_, fs::copy_options::recursive);
}

DemoPackCopy::~DemoPackCopy() {
    // Takes the failure instead of a throw, which would end the program if it left a destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string DemoPackCopy::WriteLesson(const std::string& name, const std::string& text) const {
    fs::path file = root_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

std::map<std::string, std::string> DemoPackCopy::Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        std::string name = fs::relative(entry.path(), dir_).generic_string();
        if (entry.is_directory()) {
            // The slash marks a directory, so adding or removing an empty one changes the map too.
            files[name + "/"] = "";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

int DemoPackCopy::Lesson(const std::vector<std::string>& args, std::string& output) const {
    std::vector<std::string> all = args;
    all.push_back("--pack");
    all.push_back(path());
    std::ostringstream out, err;
    int code = RunLessonCommand(all, out, err, RegisterTypes);
    // Errors follow the normal output, whatever order they were written in.
    output = out.str() + err.str();
    return code;
}

int DemoPackCopy::Check(std::string& output) const {
    std::ostringstream out;
    int code = RunCheckCommand({path()}, out, RegisterTypes);
    output = out.str();
    return code;
}

}  // namespace talvo
