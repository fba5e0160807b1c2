/*
 * Listens to the world's log and shows its error lines on a canvas drawn over the game. The
 * constructor adds a log sink that passes each error to Add, which creates the nodes at the first
 * error and rewrites the text. Clear empties the list and hides the canvas but keeps its nodes for
 * the next error.
 */
#include "scripting/reload_overlay.h"

#include "platform/app/log.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

ReloadOverlay::ReloadOverlay(World& world) : world_(world) {
    sink_ = world_.log().AddSink([this](const LogLine& line) {
        if (line.level == LogLevel::Error) Add(line.text);
    });
}

ReloadOverlay::~ReloadOverlay() {
    // The sink captures this object, so it must be removed before the object goes, while the world
    // still exists.
    world_.log().RemoveSink(sink_);
}

void ReloadOverlay::Clear() {
    errors_.clear();
    if (node_) node_->SetActive(false);
}

std::string ReloadOverlay::Shown() const {
    return node_ && node_->activeSelf() && text_ ? text_->text : "";
}

void ReloadOverlay::Add(const std::string& line) {
    errors_.push_back(line);
    // Later errors are still stored for errors(), but with a limit of 6 the seventh no longer
    // changes the text.
    if (errors_.size() > kLinesShown) return;
    if (!node_) Make();
    std::string text = "The pack has errors (the game goes on):";
    for (const std::string& error : errors_) text += "\n" + error;
    text_->text = text;
    node_->SetActive(true);
}

void ReloadOverlay::Make() {
    Node& root = world_.CreateNode("ReloadErrors");
    world_.DontDestroyOnLoad(&root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = 32000;
    Node& panel = world_.CreateNode("Panel", &root);
    panel.rect().anchorMin = {0, 0.6f};
    panel.rect().anchorMax = {1, 1};
    panel.rect().sizeDelta = {0, 0};
    auto& back = panel.AddComponent<Image>();
    back.color = Color{1, 1, 1, 0.92f};
    // Neither the panel nor its text takes raycasts, so input reaches the game underneath.
    back.raycastTarget = false;
    Node& label = world_.CreateNode("Text", &panel);
    label.rect().anchorMin = {0, 0};
    label.rect().anchorMax = {1, 1};
    label.rect().sizeDelta = {-40, -20};
    auto& text = label.AddComponent<Text>();
    text.fontSize = 24;
    text.color = Color{0.7f, 0, 0, 1};
    text.alignment = TextAlignment::UpperLeft;
    text.wrap = true;
    text.raycastTarget = false;
    node_ = Ref<Node>(root);
    text_ = Ref<Text>(text);
}

}  // namespace talvo
