#pragma once

#include <string>
#include <vector>

#include "activities/drag_drop/drag_drop.h"
#include "activities/drag_drop/drag_drop_types.h"
#include "activities/drag_drop/draggable_objects.h"
#include "activities/drag_drop/obj_manager.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/activity_world.h"

namespace talvo::drag_drop_test {

/// The activity world with the drag-and-drop types, records made in code, and the widgets of
/// the boards: draggable things, a basket, rows and places with 2D hit areas.
class DragWorld : public ActivityWorld {
  public:
    explicit DragWorld(const std::string& category = "science", int flowIndex = 6, std::uint32_t seed = 1234)
        : ActivityWorld(category, flowIndex, seed) {
        RegisterDragDropTypes(types());
    }

    const ScriptableWordAssets* Word(const std::string& word, const AudioClip* clip) {
        auto& a = Make<ScriptableWordAssets>("word/" + word);
        if (!word.empty()) a.objectName.push_back(word);
        if (clip) a.voiceOver.push_back(clip);
        return &a;
    }

    /// Whether a box has a physics hit area (what a dragged thing is dropped on) besides its image.
    enum class Hit { Area, None };
    /// What a basket thing shows: its picture only, or a word on a text label (child 0).
    enum class Thing { Picture, Word };

    /// A node with an image (taking the pointer) at `position`.
    Node& AddBox(Node& parent, const std::string& name, Vec2 position, Vec2 size, Hit hit) {
        Node& node = w->CreateNode(name, &parent);
        node.rect().anchoredPosition = position;
        node.rect().sizeDelta = size;
        node.AddComponent<Image>();
        if (hit == Hit::Area) node.AddComponent<BoxCollider2D>();
        return node;
    }
    /// The basket: named "Basket", with a hit area, at the right of the board.
    Node& AddBasket(Node& parent, Vec2 position = {600, -150}) {
        return AddBox(parent, "Basket", position, {400, 300}, Hit::Area);
    }
    /// A basket thing at `position`.
    ObjManager& AddThing(Node& parent, const std::string& name, Vec2 position, Thing thing) {
        Node& node = AddBox(parent, name, position, {150, 150}, Hit::None);
        node.AddComponent<DraggableObjects>();
        if (thing == Thing::Word) {
            Node& label = w->CreateNode("Label", &node);
            label.AddComponent<Text>().raycastTarget = false;
        }
        return node.AddComponent<ObjManager>();
    }

    /// The thing of a board whose key is `key`.
    static ObjManager* Thing(const std::vector<Ref<ObjManager>>& board, const std::string& key) {
        for (auto& t : board)
            if (t && t->ObjAnswer() == key) return t.get();
        return nullptr;
    }
    static int Shown(const std::vector<Ref<ObjManager>>& board) {
        int n = 0;
        for (auto& t : board) n += t && t->node().activeInHierarchy() ? 1 : 0;
        return n;
    }
    /// The effect sounding now: the right or the wrong one, or null.
    const AudioClip* Effect() {
        auto clips = Sounding(1);
        return clips.empty() ? nullptr : clips.back();
    }
};

}  // namespace talvo::drag_drop_test
