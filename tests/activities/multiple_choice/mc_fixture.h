/*
 * Builds multiple-choice scenes in code and reads back what their buttons show. A test gives Load
 * a build function, which receives this world and the canvas and adds buttons and choice records
 * to them; after a tap the test asks LabelOf and ShowsChosen for the result. The button builders
 * and these readers share two conventions: the pair of sprites held by the world, and the label or
 * picture standing as child 0 of its button.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/multiple_choice/image_choice_handler.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/multiple_choice_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/activity_world.h"

namespace talvo::mc_test {

/// The activity world with the multiple-choice types and widgets: answer buttons, picture
/// buttons and choices made in code.
class McWorld : public ActivityWorld {
  public:
    explicit McWorld(const std::string& category = "science", int flowIndex = 3, std::uint32_t seed = 1234)
        : ActivityWorld(category, flowIndex, seed) {
        RegisterMultipleChoiceTypes(types());  // rows are copied from templates
    }

    using ActivityWorld::Load;
    // Passes the build function this derived world, so it can call the builders below. Declaring
    // Load here would hide the base overloads, which is why the using line above brings them back.
    void Load(const std::string& scene, std::function<void(McWorld&, Node& canvas)> build, int counter = 0) {
        ActivityWorld::Load(
            scene, [this, build](Node& root) { build(*this, root); }, counter);
    }

    // Each list is filled only for a part that was given, so an absent part is an empty list and
    // not a null entry. Choice("Cat") makes the record "choice/Cat" with item {"Cat"} and with
    // voiceOver and images empty; an empty text leaves item empty as well.
    const ScriptableMCChoice* Choice(const std::string& text, const AudioClip* clip = nullptr,
                                     const Sprite* picture = nullptr) {
        auto& c = Make<ScriptableMCChoice>("choice/" + text);
        if (!text.empty()) c.item.push_back(text);
        if (clip) c.voiceOver.push_back(clip);
        if (picture) {
            auto& assets = Make<ScriptableImageAssets>("image/" + text);
            assets.objectName.push_back(text);
            assets.imageAsset = picture;
            c.images.push_back(&assets);
        }
        return &c;
    }

    /// A text answer button at x: Image, Button, the handler and a "Label" child with a Text.
    MultipleChoiceButtonHandler& AddChoiceButton(Node& parent, const std::string& name, float x,
                                                 bool pictureChild = false) {
        Node& node = w->CreateNode(name, &parent);
        node.rect().anchoredPosition = {x, -300};
        node.rect().sizeDelta = {300, 150};
        node.AddComponent<Image>().sprite = normal_;
        node.AddComponent<Button>();
        auto& handler = node.AddComponent<MultipleChoiceButtonHandler>();
        // Chosen stands first and normal second in both lists, so keep the two in step when
        // changing either.
        handler.buttonSprites = {chosen_, normal_};
        handler.buttonTextColor = {kChosenColour, kNormalColour};
        Node& label = w->CreateNode("Label", &node);
        // With a picture child, the Image and the Text share one node and the text keeps its
        // default colour. In both cases the child is no raycast target, so a pointer press meets
        // the button's own Image.
        if (pictureChild) {
            label.AddComponent<Image>().raycastTarget = false;
            label.AddComponent<Text>().raycastTarget = false;
        } else {
            auto& text = label.AddComponent<Text>();
            text.raycastTarget = false;
            text.color = kNormalColour;
        }
        return handler;
    }
    /// A picture button of the picture-choice activity, with an image child.
    ImageChoiceHandler& AddPictureButton(Node& parent, const std::string& name, float x) {
        Node& node = w->CreateNode(name, &parent);
        node.rect().anchoredPosition = {x, -300};
        node.rect().sizeDelta = {300, 300};
        node.AddComponent<Image>();
        node.AddComponent<Button>();
        auto& handler = node.AddComponent<ImageChoiceHandler>();
        w->CreateNode("Picture", &node).AddComponent<Image>().raycastTarget = false;
        return handler;
    }
    static std::string LabelOf(const MultipleChoiceButtonHandler& b) {
        Node* child = b.node().Child(0);
        Text* t = child ? child->GetComponent<Text>() : nullptr;
        return t ? t->text : "";
    }
    // Compares sprite addresses, not paths, so only this world's own chosen sprite counts. The
    // button must have an Image, as AddChoiceButton gives it.
    bool ShowsChosen(const MultipleChoiceButtonHandler& b) const {
        return b.node().GetComponent<Image>()->sprite == chosen_;
    }

    static constexpr Color kChosenColour{1, 0, 0, 1};
    static constexpr Color kNormalColour{0, 0, 0, 1};

  private:
    Sprite chosenSprite_{"images/chosen.png", 1, 1};
    Sprite normalSprite_{"images/normal.png", 1, 1};

  public:
    // Public so that a test can compare against the very pointers the buttons were given, while
    // the sprites themselves stay private.
    const Sprite* const chosen_ = &chosenSprite_;
    const Sprite* const normal_ = &normalSprite_;
};

}  // namespace talvo::mc_test
