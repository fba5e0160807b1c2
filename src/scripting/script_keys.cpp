/*
 * Turns a script's key word into a key and a modifier, and back again, by scanning one table in
 * both directions, so an entry added to the table can at once be read and printed.
 */
#include "scripting/script_keys.h"

#include <utility>

namespace talvo {

namespace {

const std::pair<const char*, Key> kNames[] = {
    {"tab", Key::Tab},     {"left", Key::Left},     {"right", Key::Right},
    {"up", Key::Up},       {"down", Key::Down},     {"enter", Key::Enter},
    {"space", Key::Space}, {"escape", Key::Escape}, {"other", Key::Other},
};

}  // namespace

bool ScriptKeys::Parse(const std::string& name, Key& key, KeyModifiers& modifiers) {
    std::string bare = name;
    modifiers = KeyModifiers::None;
    // Starting rfind at 0 tests only the front of the word: shift+tab leaves tab to look up.
    if (bare.rfind("shift+", 0) == 0) {
        modifiers = KeyModifiers::Shift;
        bare = bare.substr(6);
    }
    for (auto& [text, k] : kNames)
        if (bare == text) {
            key = k;
            return true;
        }
    return false;
}

std::string ScriptKeys::Name(Key key, KeyModifiers modifiers) {
    std::string prefix = modifiers == KeyModifiers::Shift ? "shift+" : "";
    for (auto& [text, k] : kNames)
        if (k == key) return prefix + text;
    return prefix + "other";
}

}  // namespace talvo
