/*
 * Walks each built scene's node tree, noting every menu card that has no SpeakOnFocus, then
 * reports the notes and looks for sound files nobody asked for. AddScene fills silent_ through the
 * recursive AddNode, and Check only reads it, so each scene must be added before Check runs. The
 * second half of Check compares the files on disk under audio/ with the clip paths held by the
 * pack's asset store.
 */
#include "authoring/voice_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>
#include <variant>

#include "authoring/pack_data.h"
#include "authoring/pack_file_reader.h"
#include "authoring/problem_list.h"
#include "flow/card_handler.h"
#include "flow/navigation_manager.h"
#include "platform/core/method_table.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "services/speak_on_focus.h"

namespace talvo {

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is needed: std::tolower is undefined for a negative char, which a
    // byte of accented text can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// A category tile: its button hands a category key to the navigation bar (the home button
/// hands it "home").
bool PicksCategory(const Node& node) {
    const Button* button = node.GetComponent<Button>();
    if (!button) return false;
    for (const Binding& binding : button->onClick.Bindings()) {
        // Gives null when the argument holds something other than a string, so such a binding is
        // skipped.
        const auto* key = std::get_if<std::string>(&binding.arg);
        if (!key || !binding.method || binding.method->name != "ButtonHandler" ||
            !dynamic_cast<const NavigationManager*>(binding.target.get()))
            continue;
        // The case of the key does not matter: "Math" counts as "math". A "home" key matches none
        // of the three, and the loop goes on to the next binding.
        std::string category = Lower(*key);
        if (category == "math" || category == "science" || category == "english") return true;
    }
    return false;
}

bool IsSoundFile(const std::string& path) {
    std::string lower = Lower(path);
    auto endsWith = [&](const char* end) {
        std::string e(end);
        // The size test comes first because the subtraction is unsigned and would wrap for a path
        // shorter than the ending.
        return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".ogg") || endsWith(".wav");
}

}  // namespace

void VoiceCheck::AddScene(const std::string& file, const Node& root) {
    // Starts below the root with an empty path, so the root is neither judged nor named: a Card
    // under Menu is reported as "/Menu/Card".
    for (const auto& child : root.Children()) AddNode(file, *child, "");
}

void VoiceCheck::AddNode(const std::string& file, const Node& node, const std::string& path) {
    std::string here = path + "/" + node.name();
    // A node that fits both descriptions is told as a topic card, since CardHandler is tested
    // first.
    const char* kind = node.GetComponent<CardHandler>() ? "topic card"
                       : PicksCategory(node)            ? "category tile"
                                                        : nullptr;
    // A SpeakOnFocus without its clip is told by the component's own rules.
    if (kind && !node.GetComponent<SpeakOnFocus>()) silent_.push_back({file, here, kind});
    // Goes on below a card too, so cards nested in other nodes are still found.
    for (const auto& child : node.Children()) AddNode(file, *child, here);
}

void VoiceCheck::Check(const PackData& pack, ProblemList& problems) const {
    for (const SilentCard& card : silent_)
        problems.Warning(
            card.file, card.where,
            "a SpeakOnFocus whose clip speaks the " + card.kind + "'s name (on focus or a long press)",
            "none");
    // With an error code is_directory returns false instead of throwing. Without assets or a
    // readable root only the file search is skipped; the silent cards are already reported.
    std::error_code ec;
    if (!pack.assets || pack.root.empty() || !std::filesystem::is_directory(pack.root, ec)) return;
    std::vector<std::string> named = pack.assets->ClipPaths();
    std::set<std::string> used(named.begin(), named.end());
    PackFileReader reader(pack.root);
    std::vector<PackFileReader::FolderFailure> failures;  // not the pack's own folders: no error
    for (const std::string& file : reader.List("audio", failures))
        if (IsSoundFile(file) && !used.count(file))
            problems.Warning(file, "", "a sound that a record, scene or template names",
                             "a file nothing plays");
}

}  // namespace talvo
