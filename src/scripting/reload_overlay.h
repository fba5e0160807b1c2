#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace talvo {

class Node;
class Text;
class World;

/// The errors a reload of the pack met, shown over the game (the game goes on): a screen
/// canvas above every other with the first lines, kept across scene loads until cleared.
class ReloadOverlay {
  public:
    explicit ReloadOverlay(World& world);
    ~ReloadOverlay();
    ReloadOverlay(const ReloadOverlay&) = delete;
    ReloadOverlay& operator=(const ReloadOverlay&) = delete;

    /// Starts afresh: the errors logged from now on are listed, and hidden while there are none.
    void Clear();
    const std::vector<std::string>& errors() const { return errors_; }
    /// The text shown, empty while hidden.
    std::string Shown() const;

    static constexpr std::size_t kLinesShown = 6;

  private:
    void Add(const std::string& line);
    void Make();

    World& world_;
    int sink_ = 0;
    Ref<Node> node_;
    Ref<Text> text_;
    std::vector<std::string> errors_;
};

}  // namespace talvo
