#include "scripting/session_recorder.h"

#include <algorithm>

#include <cstdio>
#include <fstream>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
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
// A press held this long (0.3 s) or longer is replayed as a hold, not a tap.
constexpr std::int64_t kHoldFrames = 18;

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

// Whether the selector, read back as a script reads it, finds the node.
bool Finds(World& world, const ScriptToken& written, Node* node) {
    Selector selector;
    std::string error;
    if (!Selector::Parse(written, selector, error)) return false;
    return selector.Resolve(world) == node;
}

}  // namespace

SessionRecorder::SessionRecorder(World& world) : world_(world) {}

SessionRecorder::~SessionRecorder() = default;

void SessionRecorder::Add(std::string line) {
    if (file_ && !writeFailed_) {
        *file_ << line << '\n';
        file_->flush();
        writeFailed_ = !*file_;
    }
    lines_.push_back(std::move(line));
}

std::int64_t SessionRecorder::Frame() const {
    return static_cast<std::int64_t>(world_.clock().frameCount());
}

void SessionRecorder::Begin(std::uint32_t seed, const std::string& startScene) {
    lines_.clear();
    Add("# a learner's session, recorded by talvo play; replay it with talvo run");
    Add("seed " + std::to_string(seed));
    if (!startScene.empty()) Add("start " + Script::Word(startScene));
    cursor_ = Frame() + 1;  // the replay steps one frame to show the first scene
    down_ = false;
    keyDown_ = false;
    typed_.clear();
    quitFrame_ = -1;
}

void SessionRecorder::Wait(std::int64_t untilFrame) {
    // A script waits ten minutes at most a line: a learner who paused longer gets several.
    constexpr std::int64_t kLongestWait = 600 * 60;
    while (untilFrame > cursor_) {
        std::int64_t frames = std::min(untilFrame - cursor_, kLongestWait);
        Add("wait " + Seconds(frames));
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
        if (!text->text.empty() && text->node().activeInHierarchy() &&
            Finds(world_, {.text = text->text, .quoted = true}, node))
            return Script::Quote(text->text);
    // A name with a space or a line break in it is quoted after its prefix, so that it stays
    // one word on one line.
    if (!node->name().empty() && Finds(world_, {.text = "name:" + node->name()}, node))
        return "name:" + Script::Word(node->name());
    std::string path = node->Path();
    if (Finds(world_, {.text = "path:" + path}, node)) return "path:" + Script::Word(path);
    return PointText(screen);
}

void SessionRecorder::PointerDown(Vec2 screen, int id) {
    if (down_) return;
    FlushTyping();
    FlushKey();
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
    FlushKey();
    Wait(downFrame_);
    Add("drag-cancel " + pressSelector_ + " " + PointText(lastAt_ + (pressCentre_ - downAt_)));
    cursor_ += kDragFrames;
}

void SessionRecorder::PointerUp(Vec2 screen, int id) {
    if (!down_ || id != id_) return;
    down_ = false;
    FlushKey();
    if ((screen - downAt_).Length() >= world_.System<EventSystem>().dragThreshold) dragging_ = true;
    Wait(downFrame_);
    if (dragging_) {
        // Pressing the centre instead of where the learner pressed: move by the same amount.
        Vec2 to = screen + (pressCentre_ - downAt_);
        Add("drag " + pressSelector_ + " " + PointText(to));
        cursor_ += kDragFrames;
    } else if (Frame() - downFrame_ >= kHoldFrames) {
        // A long press is kept as long: a button may ask to be held (Quit on the start screen).
        std::int64_t held = Frame() - downFrame_;
        Add("hold " + pressSelector_ + " " + Seconds(held));
        cursor_ += held + 1;
    } else {
        Add("tap " + pressSelector_);
        cursor_ += kTapFrames;
    }
}

void SessionRecorder::TextInput(const std::string& text) {
    if (text.empty()) return;
    if (typed_.empty()) {
        FlushKey();
        InputField* field = world_.System<EventSystem>().focusedField();
        if (!field) return;
        typedSelector_ = SelectorFor(&field->node(), Canvas::ScreenPointOf(field->node()));
        typedFrame_ = Frame();
        typedPrivate_ = field->privacy == InputPrivacy::Private;
        // One fixed stand-in however much was typed: the replay fills the field, and nothing
        // of the learner's own text (not even its length) is kept.
        if (typedPrivate_)
            typed_ = field->contentType == InputContentType::Standard ? kPrivateText : kPrivateNumber;
    }
    if (!typedPrivate_) typed_ += text;
}

void SessionRecorder::Backspace() {
    InputField* field = world_.System<EventSystem>().focusedField();
    if (!field || field->privacy == InputPrivacy::Private) return;
    // Written where it came: the field goes through the same texts on replay.
    FlushTyping();
    FlushKey();
    Wait(Frame());
    Add("key backspace");
    cursor_ += 1;  // the replay steps one frame after a key
}

void SessionRecorder::KeyDown(Key key, KeyModifiers modifiers) {
    // In a private field the keys that type (letters, digits, Space, with or without Shift)
    // would tell the text's shape key by key: the stand-in stands for them all.
    InputField* field = world_.System<EventSystem>().focusedField();
    if (field && field->privacy == InputPrivacy::Private && (key == Key::Other || key == Key::Space)) return;
    FlushTyping();
    // A held arrow or Tab repeats: each repeat is a press of its own, the one before a tap.
    if (keyDown_ && key_ == key) {
        keyDown_ = false;
        Wait(keyFrame_);
        Add("key " + ScriptKeys::Name(key_, keyModifiers_));
        cursor_ += 1;
    }
    FlushKey();
    keyDown_ = true;
    key_ = key;
    keyModifiers_ = modifiers;
    keyFrame_ = Frame();
}

void SessionRecorder::KeyUp(Key key) {
    if (keyDown_ && key_ == key) FlushKey();
}

void SessionRecorder::FlushKey() {
    if (!keyDown_) return;
    keyDown_ = false;
    Wait(keyFrame_);
    const std::int64_t held = Frame() - keyFrame_;
    if (held >= kHoldFrames) {
        // Kept as long as it was held: a button may ask to be held (Quit, by Enter or Escape).
        Add("hold-key " + ScriptKeys::Name(key_, keyModifiers_) + " " + Seconds(held));
        cursor_ += held + 1;
    } else {
        Add("key " + ScriptKeys::Name(key_, keyModifiers_));
        cursor_ += 1;  // the replay steps one frame after a key
    }
}

void SessionRecorder::FlushTyping() {
    if (typed_.empty()) return;
    Wait(typedFrame_);
    if (typedPrivate_) Add("# a stand-in for what was typed into a private field");
    Add("type " + typedSelector_ + " " + Script::Quote(typed_));
    cursor_ += kTypeFrames;
    typed_.clear();
}

void SessionRecorder::FrameStepped() {
    if (quitFrame_ < 0 && world_.app().QuitRequested()) quitFrame_ = Frame();
}

std::string SessionRecorder::ClosingLine() {
    FlushTyping();
    FlushKey();
    if (quitFrame_ >= 0) {
        // A replayed tap is shorter than a learner's press, so the quit may come sooner than
        // it did: wait for it, with a second to spare, instead of waiting a fixed time.
        std::int64_t frames = std::max<std::int64_t>(0, quitFrame_ - cursor_) + 60;
        return "wait-until quit within " + Seconds(frames);
    }
    Wait(Frame());
    return "expect scene " + Script::Word(world_.activeScene().name());
}

std::string SessionRecorder::Finish() {
    std::string closing = ClosingLine();
    std::string out;
    for (auto& line : lines_) out += line + "\n";
    return out + closing + "\n";
}

bool SessionRecorder::Open(const std::string& path, std::string& error) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        error = "cannot write " + path;
        return false;
    }
    file_ = std::move(file);
    path_ = path;
    writeFailed_ = false;
    for (auto& line : lines_) *file_ << line << '\n';
    file_->flush();
    writeFailed_ = !*file_;
    return !writeFailed_ || (error = "cannot write " + path, false);
}

bool SessionRecorder::Close(std::string& error) {
    if (!file_) {
        error = "no recording open";
        return false;
    }
    std::string closing = ClosingLine();
    if (!writeFailed_) writeFailed_ = !(*file_ << closing << '\n');
    file_->close();
    bool ok = !writeFailed_ && !file_->fail();
    file_.reset();
    if (!ok) error = "cannot write " + path_;
    return ok;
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
