#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lessons/lesson_output.h"

namespace talvo {

/// What one lesson has put into a pack, kept beside it (`lessons/<id>.json`) so a rebuild
/// replaces exactly that and a removal takes exactly that out.
struct LessonManifest {
    std::string id;
    std::vector<std::string> files;  // pack paths: records, the flow, synthesised clips
    std::string scene;               // the selection screen's file that holds the card
    std::string cardNode;
    std::map<std::string, std::string> movedCards;  // card node -> the card before (JSON); from
                                                    // builds that moved cards, none now
    std::map<std::string, std::string> replaced;    // pack path -> its text before the lesson
};

/// Puts a built lesson into a pack and takes it out again. Every change is made in memory
/// first; files are then written each to a temporary name and renamed over.
class LessonPack {
  public:
    explicit LessonPack(std::filesystem::path pack) : pack_(std::move(pack)) {}

    /// Writes the lesson's records and flow, the clips in `clips` (pack path -> Ogg bytes), the
    /// topic card, and the manifest; removes what the lesson's last build wrote that this one
    /// does not. Throws std::runtime_error (nothing written) when the card has no screen.
    void Write(const LessonOutput& lesson, const std::map<std::string, std::string>& clips);
    /// Takes the lesson out; false (nothing changed) when the pack has no such lesson.
    bool Remove(const std::string& id);

    /// The manifest of a lesson of the pack, if it has one.
    bool ReadManifest(const std::string& id, LessonManifest& manifest) const;
    /// Every clip the pack's lessons use (they may share one).
    std::vector<std::string> ClipsInUse(const std::string& exceptLesson) const;

    static std::string ManifestPath(const std::string& id) { return "lessons/" + id + ".json"; }
    static std::string SelectionScene(const std::string& category);

  private:
    /// The selection screen's text with the lesson's card taken out (its moved cards put back)
    /// and, when `lesson` is given, its card put in.
    std::string CardScene(const LessonManifest* old, const LessonOutput* lesson,
                          LessonManifest& manifest) const;
    void Save(const std::string& packPath, const std::string& text) const;
    void Erase(const std::string& packPath) const;

    std::filesystem::path pack_;
};

}  // namespace talvo
