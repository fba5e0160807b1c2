/*
 * Lists the JSON files under the pack's records folder, parses each one and compares its type with
 * a fixed table of text and clip fields. A matching row gives a result when its text has something
 * to say and its clip field is empty or absent. Files that are too large or do not parse to an
 * object are passed over.
 */
#include "authoring/spoken_fields.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "authoring/json_text.h"

namespace talvo {

namespace fs = std::filesystem;

namespace {

// A table row. Rows that leave out the last value describe a clip field that holds a list.
struct Pair {
    const char* type;
    const char* text;  // a text field, or a list whose first text is spoken
    const char* clip;
    bool list = true;  // the clip field is a list (else one clip)
};

// The texts that readers play a clip for, by record type.
const Pair kPairs[] = {
    {"ScriptableMCChoice", "item", "voiceOver"},
    {"ScriptableMCQuestionnaireThreeChoices", "question", "questionVO"},
    {"ScriptableMCQuestionnaireTwoChoices", "question", "questionVO"},
    {"ScriptableMCOneImageThreeChoices", "question", "questionVO"},
    {"ScriptableMCOneImageTwoChoices", "question", "questionVO"},
    {"ScriptableMCOneQuestionThreeImages", "question", "questionVO"},
    {"ScriptableWordAssets", "objectName", "voiceOver"},
    {"ScriptableCongratulations", "congratulatoryText", "congratulatoryVO", false},
    {"ScriptableMatchingWordsToWordsPairHolder", "question", "questionVO"},
    {"ScriptableMatchingImageToWords", "question", "questionVO"},
    {"ScriptableMatchingImageToImage", "instructions", "questionVO"},
    {"ScriptableDragToTheBasketChoices", "question", "questionClip", false},
    {"ScriptableDragTheWordsToBasketChoices", "question", "questionClip"},
    {"ScriptableStoryItem", "text", "voiceOver"},
    {"ScriptableFlashingCardsItems", "question", "questionVO"},
    {"ScriptableTabsandGraphs", "question", "questionVO"},
    {"ScriptableGameInstruction", "instruction", "vo"},
};

// Takes either shape of text field: "Cat" and ["Cat", "Cats"] both give "Cat". Any other value
// gives an empty string, which FindSilent treats as nothing to speak.
std::string FirstText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_array() && !value.empty() && value.front().is_string())
        return value.front().get<std::string>();
    return "";
}

bool Empty(const nlohmann::json& clip) {
    return clip.is_null() || (clip.is_array() && clip.empty()) ||
           (clip.is_string() && clip.get<std::string>().empty());
}

}  // namespace

std::vector<SpokenFields::Silent> SpokenFields::FindSilent(const fs::path& pack) {
    std::vector<Silent> silent;
    std::error_code ec;
    std::vector<fs::path> files;
    // Errors go to `ec` instead of being thrown, so a pack without a records folder gives an empty
    // result.
    for (auto it = fs::recursive_directory_iterator(pack / "records", ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // A file past the pack's size limit is the check's to report; it is not read here.
        std::error_code sizeError;
        // file_size sets `sizeError`, so that test has to come after the call.
        if (it->is_regular_file(ec) && it->path().extension() == ".json" &&
            it->file_size(sizeError) <= JsonLimits::kFileBytes && !sizeError)
            files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting makes the results come out the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json record = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false,
                                                      /*ignore_comments=*/true);
        if (record.is_discarded() || !record.is_object()) continue;  // the check tells why
        std::string type = record.value("type", "");
        for (const Pair& pair : kPairs) {
            if (type != pair.type || !record.contains(pair.text)) continue;
            std::string spoken = FirstText(record[pair.text]);
            if (spoken.empty()) continue;
            // An absent clip field becomes null, which Empty counts as empty.
            nlohmann::json clip = record.contains(pair.clip) ? record[pair.clip] : nlohmann::json();
            if (!Empty(clip)) continue;
            // A ScriptableStoryItem with text "Hello" and voiceOver [] gives "Hello", "voiceOver"
            // and true, with its path relative to the pack and written with forward slashes.
            silent.push_back({fs::relative(path, pack).generic_string(), spoken, pair.clip, pair.list});
        }
    }
    return silent;
}

}  // namespace talvo
