#pragma once

#include <string>
#include <vector>

namespace talvo {

class Node;
class ProblemList;
struct PackData;

/// The pack's voices beyond each record's own rules: a menu card (a category tile, a topic card)
/// that says nothing when the focus or a resting finger comes to it, and a sound file that
/// nothing in the pack plays.
///
/// Every clip the game plays is named by its path in a record, a scene or a template (a field or
/// a binding's argument); no code builds a clip's name or loads a folder. So once every scene and
/// template is built, the clips the asset store was asked for are exactly the clips in use.
class VoiceCheck {
  public:
    /// Notes the cards of one built scene that speak no name.
    void AddScene(const std::string& file, const Node& root);
    /// Warns about the silent cards and about each file under audio/ that nothing names.
    void Check(const PackData& pack, ProblemList& problems) const;

  private:
    struct SilentCard {
        std::string file;
        std::string where;
        std::string kind;
    };

    void AddNode(const std::string& file, const Node& node, const std::string& path);

    std::vector<SilentCard> silent_;
};

}  // namespace talvo
