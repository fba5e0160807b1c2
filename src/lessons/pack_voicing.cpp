/*
 * Voices the silent texts of a pack in two steps around the caller, who makes the clips. The
 * constructor finds the texts once, Silent lists them with their clip names, and Write saves the
 * finished clips and enters the names in the records. Both derive a name from the same text and
 * voice, so they agree without passing it along.
 */
#include "lessons/pack_voicing.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lessons/clip_name.h"

namespace talvo {

namespace fs = std::filesystem;

namespace {

void SaveFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    fs::path temporary = path;
    temporary += ".voice-tmp";
    {
        // The block closes the stream before the file is renamed over its target.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
    }
    fs::rename(temporary, path);
}

}  // namespace

PackVoicing::PackVoicing(fs::path pack, std::string voice)
    : pack_(std::move(pack)), voice_(std::move(voice)), silent_(SpokenFields::FindSilent(pack_)) {}

std::vector<ClipMaker::Wanted> PackVoicing::Silent() const {
    std::vector<ClipMaker::Wanted> wanted;
    for (const auto& s : silent_) wanted.push_back({s.text, ClipName::For(s.text, voice_)});
    return wanted;
}

int PackVoicing::Write(const std::map<std::string, std::string>& clips) const {
    for (const auto& [path, bytes] : clips) SaveFile(pack_ / path, bytes);
    // Grouped by file so that a record with several silent fields is read and saved once and
    // counts once. The pointers refer to `silent_`, which does not change here.
    std::map<std::string, std::vector<const SpokenFields::Silent*>> byFile;
    for (const auto& s : silent_) byFile[s.file].push_back(&s);
    int changed = 0;
    for (const auto& [file, entries] : byFile) {
        std::ifstream in(pack_ / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        nlohmann::ordered_json record =
            nlohmann::ordered_json::parse(text.str(), nullptr, /*allow_exceptions=*/false,
                                          /*ignore_comments=*/true);
        // A record that does not parse is left as it is and not counted.
        if (record.is_discarded()) continue;
        for (const SpokenFields::Silent* s : entries) {
            // A field that holds a list gets a list with this one clip; otherwise it gets the
            // plain string.
            std::string clip = ClipName::For(s->text, voice_);
            if (s->clipIsList)
                record[s->clipField] = {clip};
            else
                record[s->clipField] = clip;
        }
        SaveFile(pack_ / file, record.dump(1) + "\n");
        ++changed;
    }
    return changed;
}

}  // namespace talvo
