#pragma once

#include <functional>
#include <string>
#include <vector>

#include "activities/matching/image_to_image_gm.h"
#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "activities/matching/match_word_to_word_gm.h"
#include "activities/matching/matching.h"
#include "activities/matching/matching_types.h"
#include "activities/matching/matching_words_to_image_manager.h"
#include "content/flow.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/line_renderer.h"
#include "platform/input/focusable.h"
#include "platform/physics/box_collider_2d.h"
#include "support/activity_world.h"

namespace talvo::matching_test {

/// The activity world the matching sets are made in.
using McWorld = ActivityWorld;

/// Where each layout keeps its widgets (by child position).
enum class Layout { WordsToImage, WordsToWords, ImageToImage };

/// A matching scene built in code on a camera canvas: left items with their connector on
/// child 1, right items with a hit area and a LineHandlerEnd, as each manager expects.
class MatchWorld {
  public:
    McWorld m;
    Ref<Camera> camera;
    std::vector<Ref<Node>> left;
    std::vector<Ref<Node>> right;
    Ref<Text> question;
    Ref<Text> topic;

    explicit MatchWorld(const std::string& category, int flowIndex, std::uint32_t seed = 1234)
        : m(category, flowIndex, seed) {
        RegisterMatchingTypes(m.types());
    }

    /// Builds the board under the canvas; right items may be placed by `rightPlace` (index to
    /// canvas position), else they stand in a column facing the left one.
    void BuildBoard(Node& canvas, Layout layout, int leftCount, int rightCount) {
        Node& camNode = m.w->CreateNode("Main Camera");
        camNode.SetTag("MainCamera");
        camera = &camNode.AddComponent<Camera>();
        auto* c = canvas.GetComponent<Canvas>();
        c->renderMode = CanvasRenderMode::ScreenSpaceCamera;
        c->worldCamera = camera;
        question = &m.AddLabel(canvas, "Question", 450);
        topic = &m.AddLabel(canvas, "Topic", 500);
        left.clear();
        right.clear();
        for (int i = 0; i < leftCount; ++i) {
            Node& item = Item(canvas, "Left" + std::to_string(i), {-600, 300 - 200.0f * i});
            Node& shown = m.w->CreateNode("Shown", &item);
            shown.rect().sizeDelta = item.rect().sizeDelta;
            if (layout == Layout::WordsToWords)
                shown.AddComponent<Text>().raycastTarget = false;
            else
                shown.AddComponent<Image>().raycastTarget = false;
            Node& connector = m.w->CreateNode("Connector", &item);
            connector.rect().sizeDelta = item.rect().sizeDelta;
            connector.AddComponent<Image>().color = {1, 1, 1, 0};
            connector.AddComponent<LineRenderer>();
            connector.AddComponent<LineHandler>().color = {{1, 0, 0, 1}, {0, 0, 1, 1}};
            item.AddComponent<Focusable>().role = FocusRole::DragSource;
            left.push_back(&item);
        }
        for (int i = 0; i < rightCount; ++i) {
            Node& item = Item(canvas, "Right" + std::to_string(i), {600, 300 - 200.0f * i});
            if (layout == Layout::ImageToImage) {
                Node& picture = m.w->CreateNode("Picture", &item);
                picture.AddComponent<Image>().raycastTarget = false;
                End(item);
            } else {
                End(item);
                Node& label = m.w->CreateNode("Label", &item);
                label.AddComponent<Text>().raycastTarget = false;
            }
            item.AddComponent<Image>();  // the focus reaches a drop target through its plate
            item.AddComponent<Focusable>().role = FocusRole::DropTarget;
            right.push_back(&item);
        }
    }

    /// Loads `scene` with a manager of type GM wired to the board; `fill` sets its content.
    template <class GM>
    GM& Load(const std::string& scene, Layout layout, int leftCount, int rightCount,
             const std::function<void(GM&)>& fill, int counter = 0) {
        Ref<GM> made;
        m.Load(
            scene,
            [&](Node& canvas) {
                BuildBoard(canvas, layout, leftCount, rightCount);
                Node& node = m.w->CreateNode("Activity", &canvas);
                GM& gm = node.AddComponent<GM>();
                gm.leftOptions = left;
                gm.rightOptions = right;
                gm.question = question;
                if constexpr (requires { gm.topic; }) gm.topic = topic;
                gm.questionManager = m.replay;
                fill(gm);
                made = &gm;
            },
            counter);
        m.w.Step();  // the connectors' Start
        return *made;
    }

    static LineHandler* Connector(const Ref<Node>& item) {
        Node* child = item ? item->Child(1) : nullptr;
        return child ? child->GetComponent<LineHandler>() : nullptr;
    }
    static LineHandlerEnd* EndOf(const Ref<Node>& item) {
        for (std::size_t i = 0; item && i < item->ChildCount(); ++i)
            if (auto* end = item->Child(i)->GetComponent<LineHandlerEnd>()) return end;
        return nullptr;
    }
    static std::string TextOf(const Ref<Node>& item, std::size_t child) {
        Node* n = item ? item->Child(child) : nullptr;
        Text* t = n ? n->GetComponent<Text>() : nullptr;
        return t ? t->text : "";
    }
    static const Sprite* PictureOf(const Ref<Node>& item, std::size_t child) {
        Node* n = item ? item->Child(child) : nullptr;
        Image* i = n ? n->GetComponent<Image>() : nullptr;
        return i ? i->sprite : nullptr;
    }

    /// The shown left item whose connector holds `key`.
    Ref<Node> LeftWith(const std::string& key) const {
        for (auto& item : left)
            if (item && item->activeInHierarchy() && Connector(item) && Connector(item)->correctAnswer == key)
                return item;
        return {};
    }
    /// The shown right item whose end holds `key`.
    Ref<Node> RightWith(const std::string& key) const {
        for (auto& item : right)
            if (item && item->activeInHierarchy() && EndOf(item) && EndOf(item)->answer == key) return item;
        return {};
    }
    /// A shown right item whose end does not hold `key`.
    Ref<Node> RightWithout(const std::string& key) const {
        for (auto& item : right)
            if (item && item->activeInHierarchy() && EndOf(item) && EndOf(item)->answer != key) return item;
        return {};
    }

    /// Drags a line from the left item to the right item through the event system.
    bool DragLine(const Ref<Node>& from, const Ref<Node>& to) {
        if (!from || !to) return false;
        return m.w.Drag(*from, *to);
    }
    /// Connects the pair of `key` (false when either item is missing or the drag fails).
    bool Connect(const std::string& key) { return DragLine(LeftWith(key), RightWith(key)); }

    int ShownLeft() const {
        int n = 0;
        for (auto& item : left) n += item && item->activeSelf() ? 1 : 0;
        return n;
    }
    int LinesShown() const {
        int n = 0;
        for (auto& item : left)
            if (auto* c = Connector(item))
                if (auto* line = c->node().GetComponent<LineRenderer>()) n += line->enabled() ? 1 : 0;
        return n;
    }

  private:
    Node& Item(Node& canvas, const std::string& name, Vec2 at) {
        Node& item = m.w->CreateNode(name, &canvas);
        item.rect().anchoredPosition = at;
        item.rect().sizeDelta = {300, 160};
        return item;
    }
    void End(Node& item) {
        Node& end = m.w->CreateNode("End", &item);
        end.rect().sizeDelta = item.rect().sizeDelta;
        end.AddComponent<BoxCollider2D>();
        end.AddComponent<LineHandlerEnd>();
    }
};

}  // namespace talvo::matching_test
