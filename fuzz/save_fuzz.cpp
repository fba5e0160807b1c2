// libFuzzer target for the save file reader: the input is the file, read back into a plan-like
// record (texts, numbers, a flag, lists and nested records). A file that is not valid JSON is
// set aside as the game does; nothing may crash, hang or leak.
//
// Build and run: see fuzz/README.md.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/save/save_store.h"

namespace {

struct Member {
    std::string fullName;
    std::string number;
    int age = 0;
    template <class V>
    void Fields(V& v) {
        v("fullName", fullName);
        v("number", number);
        v("age", age);
    }
};

struct Plan {
    std::string meetingPlace;
    std::vector<Member> familyMembers;
    std::vector<int> marks;
    std::vector<std::string> notes;
    double score = 0;
    float volume = 0;
    bool done = false;
    Member leader;
    template <class V>
    void Fields(V& v) {
        v("meetingPlace", meetingPlace);
        v("familyMembers", familyMembers);
        v("marks", marks);
        v("notes", notes);
        v("score", score);
        v("volume", volume);
        v("done", done);
        v("leader", leader);
    }
};

const std::string& Root() {
    static const std::string root = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "talvo_save_fuzz_XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        return folder;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& root = Root();
    {
        std::ofstream out(root + "/plan.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    talvo::Log log;
    talvo::SaveStore store(&log, root);
    Plan plan;
    store.Load("plan", "plan.json", plan);
    store.KeyExists("plan", "plan.json");
    std::vector<std::string> removed;
    store.Forget("plan.json", removed);  // with the copies set aside, for the next input
    return 0;
}
