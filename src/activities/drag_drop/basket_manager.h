#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

struct AudioClip;
class Node;
class Text;
class ObjManager;
class QuestionManager;
class WelcomeManager;

/// What the two basket managers share: the board of things and its labels, the count of
/// accepted things, the question clip, the Fin button and the welcome panel, and the start
/// sequence around each manager's own content choice and board filling. Each manager lists
/// these fields in its own `Fields`, among its own ones, in the order its scenes are authored.
class BasketManager : public Component {
  public:
    std::vector<Ref<ObjManager>> draggableObjects;
    Ref<Text> instructions;
    Ref<Text> topic;
    int currentCorrectObjects = 0;
    int maxCorrectObjects = 0;
    const AudioClip* questionVO = nullptr;
    Ref<QuestionManager> questionManager;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;

    /// Finds the Fin button and the welcome panel and hides Fin, then chooses the set and fills
    /// the board.
    void Start() final;

  protected:
    /// The waits around an accepted thing's clip.
    static constexpr double kBeforeClip = 0.25;
    static constexpr double kAfterClip = 0.05;

    /// Without a set, hides every thing (a board without a set shows nothing rather than
    /// things without names) and returns false; otherwise shows the set's topic and question
    /// and shuffles the things, so that entry i of the set lands on a random thing.
    template <class Set>
    bool OpenBoard(const Set* set) {
        if (!set) {
            HideBoard();
            return false;
        }
        LabelAndShuffle(set->topic, set->question);
        return true;
    }
    void ShowEndPanel();

    // Accepted things that end the set; each manager says how it counts them.
    int needed_ = 0;

  private:
    void HideBoard();
    void LabelAndShuffle(const std::string& topicText, const std::string& question);

    virtual void CategoryAssetSetup() = 0;
    virtual void AssembleAssets() = 0;
};

}  // namespace talvo
