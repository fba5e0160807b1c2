#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "scripting/script.h"

namespace talvo {

class Node;
class World;

/// Which node a script line means.
///   "TEXT"        the frontmost shown node whose own or child text is exactly TEXT, or its
///                 nearest clickable ancestor
///   name:NAME     nodes with that name
///   path:A/B/C    the node at that path from a scene root
///   tag:TAG       nodes with that tag
///   type:T        nodes with a component registered as T; type:T#K the K-th (from 0)
///   picture:NAME  nodes whose image or sprite shows the picture NAME (its pack path, file
///                 name or file name without extension)
///   X,Y           a point in reference-canvas units (1920 x 1080) from the lower left
/// Name, path, tag, type and picture match hidden nodes too (so a check can see that one is hidden).
class Selector {
  public:
    enum class Kind { Text, Name, Path, Tag, Type, Picture, Point };

    /// Reads a selector token; false with `error` saying what was expected.
    static bool Parse(const ScriptToken& token, Selector& out, std::string& error);

    Kind kind() const { return kind_; }
    bool IsPoint() const { return kind_ == Kind::Point; }
    /// The point of a point selector, in reference-canvas units.
    Vec2 point() const { return point_; }
    /// As written in a script.
    std::string ToString() const;

    /// Every node it matches, in tree order (a text selector gives at most one node).
    std::vector<Node*> Matches(World& world) const;
    /// The node a command acts on: the first shown match, else the first match; null when
    /// nothing matches (and for point selectors).
    Node* Resolve(World& world) const;
    /// How many shown nodes it matches (for a text selector: shown nodes with that own text),
    /// only below `under` when given.
    int CountShown(World& world, const Node* under = nullptr) const;

    /// True when `node` is active in the hierarchy.
    static bool Shown(const Node& node);
    /// Whether an asset path is named by `name`: the path itself, its file name, or its file
    /// name without the extension ("pictures/apple.png", "apple.png", "apple").
    static bool AssetNamed(const std::string& path, const std::string& name);
    /// The node itself or its nearest ancestor that takes clicks or presses (null if none).
    static Node* ClickableSelfOrAncestor(Node* node);

  private:
    Kind kind_ = Kind::Name;
    std::string value_;
    int index_ = -1;  // type:T#K
    Vec2 point_;
};

}  // namespace talvo
