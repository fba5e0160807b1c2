#include "scripting/script_runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "activities/matching/line_handler.h"
#include "platform/app/log.h"
#include "platform/core/node.h"
#include "platform/core/number_range.h"
#include "platform/core/world.h"
#include "platform/input/event_system.h"
#include "platform/input/focus_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scripting/script_keys.h"
#include "scripting/selector.h"

namespace talvo {

namespace {

constexpr Vec2 kReference{1920, 1080};

// Every number a script writes has its range, so none can wrap, overflow or run for hours.
constexpr NumberRange kSeedRange{NumberKind::Whole, 0, 4294967295.0};
constexpr NumberRange kSecondsRange{NumberKind::Real, 0, 600};
constexpr NumberRange kCountRange{NumberKind::Whole, 0, 1000000};
constexpr NumberRange kSliderRange{NumberKind::Real, -1e6, 1e6};

std::string Quoted(const std::string& s) {
    return Script::Quote(s);
}

// A token as the script wrote it.
std::string Written(const ScriptToken& token) {
    return token.quoted ? Script::Quote(token.text) : token.text;
}

std::string Describe(const Node* node) {
    return node ? "path:" + node->Path() : "nothing";
}

std::string Point(Vec2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f,%.1f", p.x, p.y);
    return buffer;
}

template <class T>
T* WidgetOn(Node& node) {
    if (T* t = node.GetComponent<T>()) return t;
    if (T* t = node.GetComponentInParent<T>()) return t;
    return node.GetComponentInChildren<T>();
}

}  // namespace

ScriptRunner::ScriptRunner(World& world, ScriptHooks hooks) : world_(world), hooks_(std::move(hooks)) {}

ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::Stopped() const {
    return hooks_.stopRequested && hooks_.stopRequested();
}

void ScriptRunner::Step(int frames) {
    for (int i = 0; i < frames && !Stopped(); ++i) {
        world_.Step(kFrame);
        ++frames_;
        if (hooks_.afterFrame) hooks_.afterFrame();
    }
}

Vec2 ScriptRunner::ReferenceToScreen(Vec2 reference) const {
    Vec2 screen = world_.screenSize();
    return {reference.x * screen.x / kReference.x, reference.y * screen.y / kReference.y};
}

ScriptResult ScriptRunner::Run(const Script& script, const std::string& firstScene, std::ostream* out) {
    log_ = std::make_unique<LogCapture>(world_.log());
    logCursor_ = 0;
    frames_ = 0;
    ScriptResult result;
    auto record = [&](const ScriptLine& line, const std::string& failure) {
        if (failure.empty()) {
            ++result.passed;
            return;
        }
        ++result.failed;
        std::string report = script.name + ":" + std::to_string(line.number) + ": " + failure;
        if (out) *out << report << std::endl;
        result.failures.push_back(std::move(report));
    };

    // Seeds and a first scene chosen before the first frame, so a recorded run starts alike.
    std::size_t next = 0;
    std::string initial = firstScene;
    const ScriptLine* startLine = nullptr;
    for (; next < script.lines.size(); ++next) {
        const ScriptLine& line = script.lines[next];
        if (!line.error.empty()) break;
        if (line.command == "seed") {
            record(line, Execute(line));
        } else if (line.command == "start" && !startLine && line.args.size() == 1) {
            startLine = &line;
            initial = line.args[0].text;
        } else {
            break;
        }
    }
    if (!initial.empty()) {
        std::string failure;
        if (!world_.scenes().Has(initial))
            failure = "expected a scene named " + initial + ", found no such scene";
        else
            world_.scenes().LoadAsync(initial);
        if (startLine) record(*startLine, failure);
    }
    Step(1);

    for (; next < script.lines.size() && !Stopped(); ++next)
        record(script.lines[next], Execute(script.lines[next]));
    log_.reset();
    return result;
}

std::string ScriptRunner::LoadScene(const std::string& name) {
    if (!world_.scenes().Has(name)) return "expected a scene named " + name + ", found no such scene";
    world_.scenes().LoadAsync(name);
    Step(1);
    return "";
}

std::string ScriptRunner::Resolve(const ScriptToken& token, Node*& node, Vec2& screen, bool needShown) {
    Selector selector;
    std::string error;
    node = nullptr;
    if (!Selector::Parse(token, selector, error)) return "expected " + error + ", found " + token.text;
    if (selector.IsPoint()) {
        screen = ReferenceToScreen(selector.point());
        return "";
    }
    node = selector.Resolve(world_);
    if (!node) return "expected a node matching " + selector.ToString() + ", found none";
    if (needShown && !Selector::Shown(*node))
        return "expected " + selector.ToString() + " shown, found it hidden (" + Describe(node) + ")";
    screen = Canvas::ScreenPointOf(*node);
    return "";
}

std::string ScriptRunner::Tap(Vec2 screen) {
    auto& events = world_.System<EventSystem>();
    events.PointerDown(screen);
    Step(1);
    events.PointerUp(screen);
    Step(1);
    return "";
}

// A point selector reaches whatever is there; a node must be the top hit at its centre or
// below it.
std::string ScriptRunner::Reaches(Node* node, Vec2 screen) {
    if (!node) return "";
    Node* top = world_.System<EventSystem>().HitTest(screen);
    if (top && node->IsAncestorOf(top)) return "";
    return "expected to reach " + Describe(node) + " at " + Point(screen) + ", found " +
           (top ? Describe(top) + " in front" : "nothing to hit there");
}

std::string ScriptRunner::Drag(Vec2 from, Vec2 to, bool release) {
    auto& events = world_.System<EventSystem>();
    events.PointerDown(from);
    Step(1);
    for (int i = 1; i <= kDragFrames; ++i) {
        float t = static_cast<float>(i) / kDragFrames;
        events.PointerMove(from + (to - from) * t);
        Step(1);
    }
    if (release)
        events.PointerUp(to);
    else
        events.PointerCancel();
    Step(1);
    return "";
}

std::string ScriptRunner::Execute(const ScriptLine& line) {
    if (!line.error.empty()) return "expected " + line.error + ", found the end of the line";
    const std::string& c = line.command;
    const auto& args = line.args;
    auto arity = [&](std::size_t low, std::size_t high, const char* usage) -> std::string {
        if (args.size() < low || args.size() > high)
            return std::string("expected ") + usage + ", found " + std::to_string(args.size()) +
                   " argument(s)";
        return "";
    };
    std::string failure;

    if (c == "seed") {
        if (!(failure = arity(1, 1, "seed N")).empty()) return failure;
        double n = 0;
        if (!kSeedRange.Parse(args[0].text, n))
            return "expected a seed, " + kSeedRange.Describe() + ", found " + args[0].text;
        world_.random().Seed(static_cast<std::uint32_t>(n));
        return "";
    }
    if (c == "start") {
        if (!(failure = arity(1, 1, "start SCENE")).empty()) return failure;
        return LoadScene(args[0].text);
    }
    if (c == "card") {
        if (!(failure = arity(1, 1, "card FLOW_ID")).empty()) return failure;
        if (!hooks_.card) return "expected a game to start flows in, found none";
        std::string error;
        if (!hooks_.card(args[0].text, error)) return "expected a flow " + args[0].text + ", found " + error;
        Step(1);
        return "";
    }
    if (c == "tap") {
        if (!(failure = arity(1, 1, "tap SEL")).empty()) return failure;
        Node* node = nullptr;
        Vec2 screen;
        if (!(failure = Resolve(args[0], node, screen)).empty()) return failure;
        if (!(failure = Reaches(node, screen)).empty()) return failure;
        return Tap(screen);
    }
    if (c == "drag" || c == "drag-cancel") {
        bool release = c == "drag";
        if (!(failure = arity(2, 2, release ? "drag SEL (SEL | X,Y)" : "drag-cancel SEL (SEL | X,Y)"))
                 .empty())
            return failure;
        Node* node = nullptr;
        Node* target = nullptr;
        Vec2 from, to;
        if (!(failure = Resolve(args[0], node, from)).empty()) return failure;
        if (!(failure = Reaches(node, from)).empty()) return failure;
        if (!(failure = Resolve(args[1], target, to, false)).empty()) return failure;
        return Drag(from, to, release);
    }
    if (c == "type" || c == "choose") {
        bool typing = c == "type";
        if (!(failure = arity(2, 2, typing ? "type SEL \"TEXT\"" : "choose SEL \"OPTION\"")).empty())
            return failure;
        Node* node = nullptr;
        Vec2 screen;
        if (!(failure = Resolve(args[0], node, screen)).empty()) return failure;
        if (!node) return std::string("expected a node, found the point ") + args[0].text;
        const std::string& text = args[1].text;
        if (typing) {
            InputField* field = WidgetOn<InputField>(*node);
            if (!field) return "expected an input field at " + Describe(node) + ", found none";
            Tap(Canvas::ScreenPointOf(field->node()));
            if (world_.System<EventSystem>().focusedField() != field)
                return "expected " + Describe(&field->node()) + " focused, found it not taking text";
            world_.System<EventSystem>().TextInput(text);
            Step(1);
            return "";
        }
        Dropdown* dropdown = WidgetOn<Dropdown>(*node);
        if (!dropdown) return "expected a dropdown at " + Describe(node) + ", found none";
        int index = dropdown->IndexOf(text);
        if (index < 0) {
            std::string options;
            for (auto& o : dropdown->options) options += (options.empty() ? "" : ", ") + Quoted(o);
            return "expected an option " + Quoted(text) + ", found " +
                   (options.empty() ? "no options" : options);
        }
        if (!dropdown->IsExpanded()) Tap(Canvas::ScreenPointOf(dropdown->node()));
        // A long list shows a page of options: drag it until the option is in view.
        for (Vec2 from, to; dropdown->DragToShow(index, from, to);) {
            int before = dropdown->firstVisibleOption();
            Drag(from, to, true);
            if (dropdown->firstVisibleOption() == before)
                return "expected the option list of " + Describe(&dropdown->node()) +
                       " to scroll, found it still";
        }
        Node* option = dropdown->OptionNode(index);
        if (!option)
            return "expected the option list of " + Describe(&dropdown->node()) + " open, found it closed";
        Tap(Canvas::ScreenPointOf(*option));
        if (dropdown->value != index)
            return "expected option " + Quoted(text) + " chosen, found option " +
                   std::to_string(dropdown->value);
        return "";
    }
    if (c == "key") {
        const char* usage = "key tab|shift+tab|left|right|up|down|enter|space|escape|backspace|other";
        if (!(failure = arity(1, 1, usage)).empty()) return failure;
        auto& events = world_.System<EventSystem>();
        Key key = Key::Other;
        KeyModifiers modifiers = KeyModifiers::None;
        if (args[0].text == "backspace")
            events.Backspace();
        else if (ScriptKeys::Parse(args[0].text, key, modifiers))
            events.KeyDown(key, modifiers);
        else
            return std::string("expected ") + usage + ", found key " + args[0].text;
        Step(1);
        return "";
    }
    if (c == "slide") {
        if (!(failure = arity(2, 2, "slide SEL VALUE")).empty()) return failure;
        Node* node = nullptr;
        Vec2 screen;
        if (!(failure = Resolve(args[0], node, screen)).empty()) return failure;
        Slider* slider = node ? WidgetOn<Slider>(*node) : nullptr;
        if (!slider) return "expected a slider at " + Describe(node) + ", found none";
        double value = 0;
        if (!kSliderRange.Parse(args[1].text, value))
            return "expected " + kSliderRange.Describe() + ", found " + args[1].text;
        return Tap(slider->ScreenPointOfValue(static_cast<float>(value)));
    }
    if (c == "screen") {
        // The window's shape from here on (shots are made at it): "screen 1024x768".
        if (!(failure = arity(1, 1, "screen WIDTHxHEIGHT")).empty()) return failure;
        const std::string& t = args[0].text;
        int w = 0, h = 0;
        char rest = 0;
        if (std::sscanf(t.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
            return "expected a size like 1024x768, found " + t;
        world_.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        Step(1);
        return "";
    }
    if (c == "wait") {
        if (!(failure = arity(1, 1, "wait SECONDS")).empty()) return failure;
        double seconds = 0;
        if (!kSecondsRange.Parse(args[0].text, seconds))
            return "expected seconds, " + kSecondsRange.Describe() + ", found " + args[0].text;
        Step(static_cast<int>(std::llround(seconds / kFrame)));
        return "";
    }
    if (c == "wait-scene") {
        if (!(failure = arity(1, 2, "wait-scene NAME [SECONDS]")).empty()) return failure;
        double seconds = 30;
        if (args.size() == 2 && !kSecondsRange.Parse(args[1].text, seconds))
            return "expected seconds, " + kSecondsRange.Describe() + ", found " + args[1].text;
        std::int64_t limit = std::llround(seconds / kFrame);
        for (std::int64_t i = 0; world_.activeScene().name() != args[0].text; ++i) {
            if (i >= limit || Stopped())
                return "expected scene " + args[0].text + " within " +
                       (args.size() == 2 ? args[1].text : "30") + "s, found " + world_.activeScene().name();
            Step(1);
        }
        return "";
    }
    if (c == "expect") return Expect(line);
    if (c == "shot") {
        if (!(failure = arity(1, 1, "shot FILE.png")).empty()) return failure;
        if (!hooks_.shot) return "expected a picture to take, found no renderer";
        std::string error;
        if (!hooks_.shot(args[0].text, error))
            return "expected to write " + args[0].text + ", found " + error;
        return "";
    }
    return "expected a command, found " + c;
}

std::string ScriptRunner::Expect(const ScriptLine& line) {
    const auto& args = line.args;
    if (args.empty()) return "expected expect WHAT ..., found nothing after expect";
    const std::string& what = args[0].text;
    auto need = [&](std::size_t count, const char* usage) -> std::string {
        if (args.size() != count + 1)
            return std::string("expected expect ") + usage + ", found " + std::to_string(args.size() - 1) +
                   " argument(s)";
        return "";
    };
    std::string failure;

    if (what == "scene") {
        if (!(failure = need(1, "scene NAME")).empty()) return failure;
        const std::string& name = world_.activeScene().name();
        return name == args[1].text ? "" : "expected scene " + args[1].text + ", found " + name;
    }
    if (what == "log" || what == "no-log") {
        if (!(failure = need(1, what == "log" ? "log \"TEXT\"" : "no-log \"TEXT\"")).empty()) return failure;
        const auto& lines = log_->Lines();
        const std::string& text = args[1].text;
        if (what == "no-log") {
            for (auto& l : lines)
                if (l.text == text) return "expected no log line " + Quoted(text) + ", found it";
            return "";
        }
        for (std::size_t i = logCursor_; i < lines.size(); ++i)
            if (lines[i].text == text) {
                logCursor_ = i + 1;
                return "";
            }
        return "expected a log line " + Quoted(text) + ", found " +
               (lines.size() > logCursor_ ? "last " + Quoted(lines.back().text) : std::string("no new line"));
    }
    if (what == "playing") {
        if (!(failure = need(1, "playing CHANNEL")).empty()) return failure;
        if (!hooks_.channelPlaying) return "expected the game's sound channels, found none";
        bool playing = false;
        std::string error;
        if (!hooks_.channelPlaying(args[1].text, playing, error)) return "expected a channel, found " + error;
        return playing ? "" : "expected " + args[1].text + " playing, found it silent";
    }
    if (what == "count") {
        if (!(failure = need(2, "count SEL N")).empty()) return failure;
        Selector selector;
        std::string error;
        if (!Selector::Parse(args[1], selector, error) || selector.IsPoint())
            return "expected a node selector, found " + args[1].text;
        double n = 0;
        if (!kCountRange.Parse(args[2].text, n))
            return "expected a count, " + kCountRange.Describe() + ", found " + args[2].text;
        int count = selector.CountShown(world_);
        return count == static_cast<int>(n) ? ""
                                            : "expected " + args[2].text + " shown " + selector.ToString() +
                                                  ", found " + std::to_string(count);
    }
    if (what == "focused") {
        if (!(failure = need(1, "focused SEL")).empty()) return failure;
        Node* node = nullptr;
        Vec2 screen;
        if (!(failure = Resolve(args[1], node, screen, false)).empty()) return failure;
        if (!node) return "expected a node, found the point " + args[1].text;
        Node* focused = world_.System<FocusSystem>().focused();
        if (focused && (focused == node || node->IsAncestorOf(focused) || focused->IsAncestorOf(node)))
            return "";
        return "expected the focus on " + Describe(node) + ", found it on " +
               (focused ? Describe(focused) : std::string("nothing"));
    }
    if (what == "on" || what == "not-on") {
        if (!(failure = need(2, what == "on" ? "on SEL PLACE" : "not-on SEL PLACE")).empty()) return failure;
        Node* thing = nullptr;
        Node* place = nullptr;
        Vec2 at, placeAt;
        if (!(failure = Resolve(args[1], thing, at, false)).empty()) return failure;
        if (!(failure = Resolve(args[2], place, placeAt, false)).empty()) return failure;
        if (!thing) return "expected a node, found the point " + args[1].text;
        // A point place is a spot: the thing is on it when the spot lies inside the thing.
        bool on = place ? Canvas::ScreenRectOf(*place).Contains(at)
                        : Canvas::ScreenRectOf(*thing).Contains(placeAt);
        if (on == (what == "on")) return "";
        return "expected " + Written(args[1]) + " " + what + " " + Written(args[2]) +
               ", found its centre at " + Point(at) +
               (place ? " and the place at " + Point(placeAt) : std::string());
    }
    if (what == "line") {
        if (!(failure = need(2, "line SEL idle|drawing|connected")).empty()) return failure;
        static const char* const kStates[] = {"idle", "drawing", "connected"};
        const std::string& want = args[2].text;
        if (want != kStates[0] && want != kStates[1] && want != kStates[2])
            return "expected idle, drawing or connected, found " + want;
        Node* node = nullptr;
        Vec2 screen;
        if (!(failure = Resolve(args[1], node, screen, false)).empty()) return failure;
        if (!node) return "expected a node, found the point " + args[1].text;
        // The line of a matching item lives on one of its children.
        auto* line = node->GetComponentInChildren<LineHandler>();
        if (!line) return "expected a line at " + Describe(node) + ", found none";
        const char* found = kStates[static_cast<int>(line->CurrentState())];
        if (want == found) return "";
        return "expected " + Written(args[1]) + " line " + want + ", found it " + found;
    }
    if (what == "text" || what == "shown" || what == "hidden" || what == "interactable" ||
        what == "not-interactable") {
        bool isText = what == "text";
        if (!(failure = need(isText ? 2 : 1, isText ? "text SEL \"TEXT\"" : "shown|hidden|interactable SEL"))
                 .empty())
            return failure;
        Node* node = nullptr;
        Vec2 screen;
        if (!(failure = Resolve(args[1], node, screen, false)).empty()) return failure;
        if (!node) return "expected a node, found the point " + args[1].text;
        if (isText) {
            // A field shows its caret while typed into: what counts is the field's text.
            if (auto* field = node->GetComponent<InputField>())
                return field->text == args[2].text
                           ? ""
                           : "expected text " + Quoted(args[2].text) + ", found " + Quoted(field->text);
            Text* text = node->GetComponentInChildren<Text>();
            if (!text)
                return "expected text " + Quoted(args[2].text) + ", found no text under " + Describe(node);
            return text->text == args[2].text
                       ? ""
                       : "expected text " + Quoted(args[2].text) + ", found " + Quoted(text->text);
        }
        if (what == "shown" || what == "hidden") {
            bool shown = Selector::Shown(*node);
            if (shown == (what == "shown")) return "";
            return "expected " + Written(args[1]) + " " + what + ", found it " + (shown ? "shown" : "hidden");
        }
        Selectable* widget = WidgetOn<Selectable>(*node);
        if (!widget) return "expected a widget at " + Describe(node) + ", found none";
        bool interactable = widget->IsInteractable();
        if (interactable == (what == "interactable")) return "";
        return "expected " + Written(args[1]) + " " + what + ", found it " +
               (interactable ? "interactable" : "not interactable");
    }
    return "expected expect "
           "scene|log|no-log|text|shown|hidden|interactable|not-interactable|playing|count|on|"
           "not-on|line, "
           "found "
           "expect " +
           what;
}

}  // namespace talvo
