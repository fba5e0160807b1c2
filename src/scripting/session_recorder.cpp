#include "scripting/session_recorder.h"

#include <algorithm>

#include <cstdio>
#include <fstream>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/input/event_system.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scripting/script.h"
#include "scripting/script_keys.h"
#include "scripting/script_runner.h"
#include "scripting/selector.h"

namespace talvo {

namespace {

constexpr Vec2 kReference{1920, 1080};
// Frames each replayed command takes (see ScriptRunner).
constexpr std::int64_t kTapFrames = 2;
constexpr std::int64_t kDragFrames = ScriptRunner::kDragFrames + 2;
constexpr std::int64_t kTypeFrames = kTapFrames + 1;

std::string Seconds(std::int64_t frames) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(frames) * ScriptRunner::kFrame);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Pixels from a node's centre within which a press counts as a press at the centre.
constexpr float kCentreSlack = 4;

// Whether the node reacts to where it is pressed or dragged, not only to a click.
bool TakesPosition(const Node& node) {
    for (auto& c : node.Components()) {
        Component* comp = c.get();
        if (dynamic_cast<PointerDownHandler*>(comp) || dynamic_cast<BeginDragHandler*>(comp) ||
            dynamic_cast<DragHandler*>(comp))
            return true;
    }
    return false;
}

// The selector as a token a script reads back.
bool Finds(World& world, const std::string& written, bool quoted, Node* node) {
    Selector selector;
    std::string error;
    if (!Selector::Parse({written, quoted}, selector, error)) return false;
    return selector.Resolve(world) == node;
}

}  // namespace

SessionRecorder::SessionRecorder(World& world) : world_(world) {}

std::int64_t SessionRecorder::Frame() const {
    return static_cast<std::int64_t>(world_.clock().frameCount());
}

void SessionRecorder::Begin(std::uint32_t seed, const std::string& startScene) {
    lines_.clear();
    lines_.push_back("# a learner's session, recorded by talvo play; replay it with talvo run");
    lines_.push_back("seed " + std::to_string(seed));
    if (!startScene.empty()) lines_.push_back("start " + Script::Word(startScene));
    cursor_ = Frame() + 1;  // the replay steps one frame to show the first scene
    down_ = false;
    typed_.clear();
}

void SessionRecorder::Wait(std::int64_t untilFrame) {
    // A script waits ten minutes at most a line: a learner who paused longer gets several.
    constexpr std::int64_t kLongestWait = 600 * 60;
    while (untilFrame > cursor_) {
        std::int64_t frames = std::min(untilFrame - cursor_, kLongestWait);
        lines_.push_back("wait " + Seconds(frames));
        cursor_ += frames;
    }
}

std::string SessionRecorder::PointText(Vec2 screen) const {
    Vec2 size = world_.screenSize();
    float x = size.x > 0 ? screen.x * kReference.x / size.x : screen.x;
    float y = size.y > 0 ? screen.y * kReference.y / size.y : screen.y;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f,%.1f", x, y);
    return buffer;
}

std::string SessionRecorder::SelectorFor(Node* node, Vec2 screen) const {
    if (!node) return PointText(screen);
    // The replay presses the node's centre: only worth naming if that reaches it.
    Node* top = world_.System<EventSystem>().HitTest(Canvas::ScreenPointOf(*node));
    if (!top || !node->IsAncestorOf(top)) return PointText(screen);
    // A field's text is what the learner typed (and its caret): it names nothing for long.
    Text* text = node->GetComponent<InputField>() ? nullptr : node->GetComponentInChildren<Text>();
    if (text)
        if (!text->text.empty() && text->node().activeInHierarchy() && Finds(world_, text->text, true, node))
            return Script::Quote(text->text);
    if (node->name().find_first_of(" \t\"#") == std::string::npos &&
        Finds(world_, "name:" + node->name(), false, node))
        return "name:" + node->name();
    std::string path = node->Path();
    if (path.find_first_of(" \t\"#") == std::string::npos && Finds(world_, "path:" + path, false, node))
        return "path:" + path;
    return PointText(screen);
}

void SessionRecorder::PointerDown(Vec2 screen, int id) {
    if (down_) return;
    FlushTyping();
    down_ = true;
    id_ = id;
    downAt_ = lastAt_ = screen;
    downFrame_ = Frame();
    dragging_ = false;
    Node* hit = world_.System<EventSystem>().HitTest(screen);
    Node* node = hit ? Selector::ClickableSelfOrAncestor(hit) : nullptr;
    if (!node) node = hit;
    // A replay presses a named node at its centre. Clicks do not care where they land, but a
    // press or a drag may (a slider takes its value from the point): those keep the point
    // unless the learner pressed the centre anyway.
    if (node && TakesPosition(*node) && (Canvas::ScreenPointOf(*node) - screen).Length() > kCentreSlack)
        node = nullptr;
    pressSelector_ = SelectorFor(node, screen);
    pressCentre_ =
        node && pressSelector_.find(',') == std::string::npos ? Canvas::ScreenPointOf(*node) : screen;
}

void SessionRecorder::PointerMove(Vec2 screen, int id) {
    if (!down_ || id != id_) return;
    lastAt_ = screen;
    if ((screen - downAt_).Length() >= world_.System<EventSystem>().dragThreshold) dragging_ = true;
}

void SessionRecorder::PointerCancel() {
    if (!down_) return;
    down_ = false;
    Wait(downFrame_);
    lines_.push_back("drag-cancel " + pressSelector_ + " " + PointText(lastAt_ + (pressCentre_ - downAt_)));
    cursor_ += kDragFrames;
}

void SessionRecorder::PointerUp(Vec2 screen, int id) {
    if (!down_ || id != id_) return;
    down_ = false;
    if ((screen - downAt_).Length() >= world_.System<EventSystem>().dragThreshold) dragging_ = true;
    Wait(downFrame_);
    if (dragging_) {
        // Pressing the centre instead of where the learner pressed: move by the same amount.
        Vec2 to = screen + (pressCentre_ - downAt_);
        lines_.push_back("drag " + pressSelector_ + " " + PointText(to));
        cursor_ += kDragFrames;
    } else {
        lines_.push_back("tap " + pressSelector_);
        cursor_ += kTapFrames;
    }
}

void SessionRecorder::TextInput(const std::string& text) {
    if (text.empty()) return;
    if (typed_.empty()) {
        InputField* field = world_.System<EventSystem>().focusedField();
        if (!field) return;
        typedSelector_ = SelectorFor(&field->node(), Canvas::ScreenPointOf(field->node()));
        typedFrame_ = Frame();
        typedPrivate_ = field->privacy == InputPrivacy::Private;
        typedStandIn_ = field->contentType == InputContentType::Standard ? 'x' : '0';
    }
    if (!typedPrivate_) {
        typed_ += text;
        return;
    }
    // One stand-in character for each typed one, so that the replay takes the same path
    // (a field left empty or filled, the same length) without the learner's own text.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) typed_ += typedStandIn_;
}

void SessionRecorder::KeyDown(Key key, KeyModifiers modifiers) {
    FlushTyping();
    Wait(Frame());
    lines_.push_back("key " + ScriptKeys::Name(key, modifiers));
    cursor_ += 1;  // the replay steps one frame after a key
}

void SessionRecorder::FlushTyping() {
    if (typed_.empty()) return;
    Wait(typedFrame_);
    if (typedPrivate_) lines_.push_back("# a stand-in for what was typed into a private field");
    lines_.push_back("type " + typedSelector_ + " " + Script::Quote(typed_));
    cursor_ += kTypeFrames;
    typed_.clear();
}

std::string SessionRecorder::Finish() {
    FlushTyping();
    Wait(Frame());
    std::string out;
    for (auto& line : lines_) out += line + "\n";
    out += "expect scene " + Script::Word(world_.activeScene().name()) + "\n";
    return out;
}

bool SessionRecorder::Save(const std::string& path, std::string& error) {
    std::string text = Finish();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file || !(file << text) || !file.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace talvo
