#pragma once

#include <memory>
#include <string>
#include <vector>

namespace talvo {

class Node;

/// A named node tree with a build index (-1 when it is not in the build list).
class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    /// Live scenes take part in frames; a scene being built, or a template, does not.
    bool IsLive() const { return live_; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }

  private:
    friend class World;
    friend class Node;

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace talvo
