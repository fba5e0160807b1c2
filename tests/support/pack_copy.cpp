/*
 * Copies a pack into a temporary folder named after the test and the process id, edits files
 * there, and deletes the folder on destruction.
 */
#include "support/pack_copy.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace talvo {

namespace fs = std::filesystem;

PackCopy::PackCopy(const fs::path& pack, const std::string& name)
    : dir_(fs::temp_directory_path() / ("talvo_" + name + "_" + std::to_string(::getpid()))) {
    // A folder left under this name would make the copy throw on the first file already there.
    fs::remove_all(dir_);
    fs::copy(pack, dir_, fs::copy_options::recursive);
}

PackCopy::~PackCopy() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

bool PackCopy::Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text;
    {
        std::ifstream in(dir_ / file);
        std::stringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    std::size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    std::ofstream(dir_ / file) << text;
    return true;
}

}  // namespace talvo
