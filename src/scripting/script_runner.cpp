/*
 * Plays a parsed script against a running world: it taps, drags, types and waits through the same
 * event system a player's input uses, then compares what the game shows with what the script
 * expects. Run takes the lines in order and hands each to Execute, which finds its handler by name
 * in kCommands; expect and wait-until look further in kExpectations. Handlers share one contract:
 * an empty string means the line passed, any other text is its failure in the form "expected ...,
 * found ...". Selectors become nodes and screen points in Resolve, and frames advance through
 * Step, which stops once the game has quit. The log and scene checks read a capture, cursors and
 * counters that Run sets up first, so handlers are meant to be called from inside Run.
 */
#include "scripting/script_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "platform/app/log.h"
#include "platform/core/node.h"
#include "platform/core/number_range.h"
#include "platform/core/world.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/line_renderer.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/busy_sign.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scripting/script_keys.h"
#include "scripting/selector.h"

namespace talvo {

namespace {

// Points in a script are written for a 1920x1080 screen whatever the window's size;
// ReferenceToScreen scales them to the window and ExpectAt scales back.
constexpr Vec2 kReference{1920, 1080};

// Every number a script writes has its range, so none can wrap, overflow or run for hours.
constexpr NumberRange kSeedRange{NumberKind::Whole, 0, 4294967295.0};
// Shared by the holds and the waits. The upper end of 600 also keeps the frame counts worked out
// from it small.
constexpr NumberRange kSecondsRange{NumberKind::Real, 0, 600};
// Serves both expect count and the N of expect log. Whole numbers up to a million convert exactly
// to the int they are compared as.
constexpr NumberRange kCountRange{NumberKind::Whole, 0, 1000000};
// Sliders may run below zero, so this range is signed; the value is narrowed to float before use.
constexpr NumberRange kSliderRange{NumberKind::Real, -1e6, 1e6};
// In reference pixels. A negative tolerance could never be met, so it is refused as a mistake in
// the script.
constexpr NumberRange kToleranceRange{NumberKind::Real, 0, 1e6};
// The share of an image that is filled, from none to whole.
constexpr NumberRange kFillRange{NumberKind::Real, 0, 1};
// A value of the game's state, only compared: any finite number.
constexpr NumberRange kStateRange{NumberKind::Real, -1e300, 1e300};

std::string Quoted(const std::string& s) {
    return Script::Quote(s);
}

// A token as the script wrote it.
std::string Written(const ScriptToken& token) {
    // The quotes stay in the report because they change the meaning: IsWord takes a bare word as a
    // keyword and a quoted one as plain text.
    return token.quoted ? Script::Quote(token.text) : token.text;
}

// Accepts null, which reaches it when a slider was named by a point or when a node has no parent;
// the report then reads "nothing".
std::string Describe(const Node* node) {
    return node ? "path:" + node->Path() : "nothing";
}

// One decimal is enough for a report. The size given to snprintf cuts an extremely long number
// short instead of writing past the buffer.
std::string Point(Vec2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f,%.1f", p.x, p.y);
    return buffer;
}

// RRGGBB or RRGGBBAA in hex (a leading # is allowed inside quotes; outside, # starts a comment).
bool ParseColour(std::string s, Color& out) {
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    // Six or eight digits make three or four whole pairs, so substr finds two characters each time
    // and k stays inside parts.
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 1, so a colour of six digits is opaque: FF8000 gives 1, 0.502, 0 and 1.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0, k = 0; i < s.size(); i += 2, ++k) {
        char* end = nullptr;
        std::string pair = s.substr(i, 2);
        long v = std::strtol(pair.c_str(), &end, 16);
        // The end pointer catches a pair such as "1G", where strtol stops early. It would take
        // "+F" or " F" whole, so the first character is checked as well.
        if (end != pair.c_str() + 2 || pair[0] == '-' || pair[0] == '+' || pair[0] == ' ') return false;
        parts[k] = static_cast<float>(v) / 255.f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

std::string Hex(Color c) {
    // Clamping comes first so that a channel outside 0 to 1 still prints as two digits: 1.2 gives
    // FF. Rounding is to the nearest byte, so 0.5 becomes 127.5 and then 80 in hex.
    auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buffer;
}

// The text the log lines of a check were matched in: "no line" or the last one.
std::string LastLine(const std::vector<LogLine>& lines, std::size_t from) {
    // Here from is the index where the search began; lines older than that are not offered as the
    // last one, since the check did not look at them.
    return lines.size() > from ? "last " + Quoted(lines.back().text) : std::string("no new line");
}

// Looks on the node itself, then above it, then below it, so a selector may name a button, the
// label inside it or a holder around it. A widget above wins over one below. Null when there is
// none, which callers turn into a failure.
template <class T>
T* WidgetOn(Node& node) {
    if (T* t = node.GetComponent<T>()) return t;
    if (T* t = node.GetComponentInParent<T>()) return t;
    return node.GetComponentInChildren<T>();
}

}  // namespace

// A hook may be left empty. Each use tests for it first, and the commands and checks that depend
// on one report its absence as their failure.
ScriptRunner::ScriptRunner(World& world, ScriptHooks hooks) : world_(world), hooks_(std::move(hooks)) {}

ScriptRunner::~ScriptRunner() = default;

// Either the game asked to quit or the host asked the run to stop. Both end frame stepping and the
// waits, and both make Run note the quit line.
bool ScriptRunner::Stopped() const {
    return world_.app().QuitRequested() || (hooks_.stopRequested && hooks_.stopRequested());
}

// Asks again before each frame, so a quit during frame 3 of 100 leaves the other 97 unplayed. The
// caller is not told; the lines after it learn of it through AfterQuit. A count of zero does
// nothing.
void ScriptRunner::Step(int frames) {
    for (int i = 0; i < frames && !Stopped(); ++i) {
        world_.Step(kFrame);
        ++frames_;
        if (hooks_.afterFrame) hooks_.afterFrame();
    }
}

Vec2 ScriptRunner::ReferenceToScreen(Vec2 reference) const {
    // Read anew at each call, so a screen command changes where later points land. Each axis is
    // scaled on its own: 960,540 on a 1024x768 window becomes 512,384, the middle of both.
    Vec2 screen = world_.screenSize();
    return {reference.x * screen.x / kReference.x, reference.y * screen.y / kReference.y};
}

// Seeds and a first scene chosen before the first frame, so a recorded run starts alike;
// returns the index of the first line after them.
std::size_t ScriptRunner::PlayLeadingLines(const Script& script, const std::string& firstScene,
                                           const Record& record) {
    std::size_t next = 0;
    std::string initial = firstScene;
    const ScriptLine* startLine = nullptr;
    for (; next < script.lines.size(); ++next) {
        const ScriptLine& line = script.lines[next];
        // A line that could not be parsed ends the leading part and is left for the main loop,
        // where Execute reports it.
        if (!line.error.empty()) break;
        if (line.command == "seed") {
            record(line, Execute(line));
        } else if (line.command == "start" && !startLine && line.args.size() == 1) {
            // The start line is only noted here and replaces firstScene, so just one scene is
            // loaded: with firstScene A and a leading start B, only B is asked for. Seeds written
            // after it still take effect before the load.
            startLine = &line;
            initial = line.args[0].text;
        } else {
            // Anything else ends the leading part, including a second start or one with the wrong
            // number of arguments; those run as ordinary commands.
            break;
        }
    }
    if (!initial.empty()) {
        std::string failure;
        if (!world_.scenes().Has(initial))
            failure = "expected a scene named " + initial + ", found no such scene";
        else
            world_.scenes().LoadAsync(initial);
        // The start line gets its result here, because the main loop begins after it and would
        // never record it.
        if (startLine) record(*startLine, failure);
    }
    // The first frame comes after the seeds and the load request. A seed set later would miss the
    // random numbers drawn during this frame.
    Step(1);
    return next;
}

// Plays the whole script and does not stop at a failure: a failing line is reported and the next
// one is tried. All counters and cursors are reset first, so one run leaves nothing for the next
// to trip over. The stream may be null; the failures are in the result either way.
ScriptResult ScriptRunner::Run(const Script& script, const std::string& firstScene, std::ostream* out) {
    // The capture exists for the length of the run. ExpectLog reads log_ without testing it and so
    // depends on this line.
    log_ = std::make_unique<LogCapture>(world_.log());
    logCursor_ = 0;
    logMark_ = 0;
    frames_ = 0;
    sceneLoads_ = 0;
    loadsBeforeLine_ = 0;
    // Zero stands for "has not quit"; AfterQuit tests it that way.
    quitLine_ = 0;
    // The callback holds this runner's pointer and feeds the count that --fresh waits on, so it
    // has to be taken off again before Run returns.
    loadedCallback_ = world_.scenes().AddLoadedCallback([this](Scene&, LoadSceneMode) { ++sceneLoads_; });
    ScriptResult result;
    auto record = [&](const ScriptLine& line, const std::string& failure) {
        if (failure.empty()) {
            ++result.passed;
            return;
        }
        ++result.failed;
        std::string report = script.name + ":" + std::to_string(line.number) + ": " + failure;
        // The stream is flushed at each failure, so the report is out even if a later line hangs
        // or ends the process.
        if (out) *out << report << std::endl;
        result.failures.push_back(std::move(report));
    };

    std::size_t next = PlayLeadingLines(script, firstScene, record);

    // `wait-scene --fresh` counts the loads since the line before began: the one `card` or a
    // tap set off counts even when it was done before the wait began.
    // The first scene's own load counts for a wait right after the leading lines.
    int previousLineBegan = 0;
    for (; next < script.lines.size(); ++next) {
        const ScriptLine& line = script.lines[next];
        int lineBegins = sceneLoads_;
        // Suppose two loads are done when a card line begins, and the card loads a third. The
        // wait-scene line after it gets 2 here, and since 3 is greater than 2 its --fresh is met
        // at once. Taking the count at the wait's own beginning would give 3, and it would wait
        // for a fourth.
        loadsBeforeLine_ = previousLineBegan;
        std::string failure = AfterQuit(line);
        // Not reached for a line that AfterQuit refuses, so no input is sent to a game that has
        // quit.
        if (failure.empty()) failure = Execute(line);
        previousLineBegan = lineBegins;
        // Set after the line has run and only once, so the line that made the game quit is still
        // judged by its own result and later reports keep naming it.
        if (!quitLine_ && Stopped()) quitLine_ = line.number;
        record(line, failure);
    }
    world_.scenes().RemoveLoadedCallback(loadedCallback_);
    log_.reset();
    return result;
}

std::string ScriptRunner::LoadScene(const std::string& name) {
    // The name is checked before the request, so a misspelt scene fails on this line and not later
    // in some wait.
    if (!world_.scenes().Has(name)) return "expected a scene named " + name + ", found no such scene";
    world_.scenes().LoadAsync(name);
    // One frame lets the request be taken up; it does not promise that the scene is in play. A
    // script that needs that follows with wait-scene.
    Step(1);
    return "";
}

// Turns a token into a screen point and, for a node selector, the node. A point succeeds with node
// left null, so success alone does not mean there is a node; callers that need one use ResolveNode
// or test for null.
std::string ScriptRunner::Resolve(const ScriptToken& token, Node*& node, Vec2& screen, Seen seen) {
    Selector selector;
    std::string error;
    // Cleared first, so that after a failed parse or a point the caller does not go on with an
    // older pointer.
    node = nullptr;
    if (!Selector::Parse(token, selector, error)) return "expected " + error + ", found " + token.text;
    if (selector.IsPoint()) {
        screen = ReferenceToScreen(selector.point());
        return "";
    }
    node = selector.Resolve(world_);
    if (!node) return "expected a node matching " + selector.ToString() + ", found none";
    // Checks of hidden things pass MayBeHidden and get past this; input that a player could not
    // give to a hidden node is refused.
    if (seen == Seen::MustBeShown && !Selector::Shown(*node))
        return "expected " + selector.ToString() + " shown, found it hidden (" + Describe(node) + ")";
    screen = Canvas::ScreenPointOf(*node);
    return "";
}

// Resolve for callers that cannot work with a point. On success node is not null. The text in what
// completes the message, as in "expected a node to end on, found the point 10,20".
std::string ScriptRunner::ResolveNode(const ScriptToken& token, Node*& node, Seen seen,
                                      const std::string& what) {
    Vec2 screen;
    if (std::string failure = Resolve(token, node, screen, seen); !failure.empty()) return failure;
    if (!node) return "expected " + what + ", found the point " + token.text;
    return "";
}

// Resolve for an honest press: the place must exist and also be reachable, so that a covered
// button fails with the name of what covers it.
std::string ScriptRunner::ResolvePress(const ScriptToken& token, Vec2& screen) {
    Node* node = nullptr;
    if (std::string failure = Resolve(token, node, screen); !failure.empty()) return failure;
    return Reaches(node, screen);
}

// The frame between down and up lets the game see the press before the release, and the frame
// after lets it act before the next line looks. It reports no failure itself; whether the tap had
// an effect is for the caller to check.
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
    // A hit on the label inside a button counts for the button, since the label is below it. A
    // panel lying over the button does not, and the message names it.
    if (top && node->IsAncestorOf(top)) return "";
    return "expected to reach " + Describe(node) + " at " + Point(screen) + ", found " +
           (top ? Describe(top) + " in front" : "nothing to hit there");
}

// Moves in kDragFrames steps with a frame after each, so the game sees a path and not a jump.
// Neither end is tested here; DragCommand checks the start before calling.
std::string ScriptRunner::Drag(Vec2 from, Vec2 to, DragEnd end) {
    auto& events = world_.System<EventSystem>();
    events.PointerDown(from);
    Step(1);
    for (int i = 1; i <= kDragFrames; ++i) {
        // Counting from 1 makes the first move leave the start and the last one arrive, with t at
        // 1. With four steps t would be 0.25, 0.5, 0.75 and 1.
        float t = static_cast<float>(i) / kDragFrames;
        events.PointerMove(from + (to - from) * t);
        Step(1);
    }
    if (end == DragEnd::Release)
        events.PointerUp(to);
    else
        events.PointerCancel();
    // Lets the game handle the drop or the cancel before the next line runs.
    Step(1);
    return "";
}

namespace {

// "" when the line has between `low` and `high` arguments, else the usage it should follow.
std::string Arity(const std::vector<ScriptToken>& args, std::size_t low, std::size_t high,
                  const std::string& usage) {
    if (args.size() >= low && args.size() <= high) return "";
    return "expected " + usage + ", found " + std::to_string(args.size()) + " argument(s)";
}

// The same for an expectation: `count` arguments after its name.
std::string Need(const std::vector<ScriptToken>& args, std::size_t count, const std::string& usage) {
    // The name of the check is itself args[0], hence the one added. Taking it off again below
    // cannot wrap, because Expect has already refused an empty list.
    if (args.size() == count + 1) return "";
    return "expected expect " + usage + ", found " + std::to_string(args.size() - 1) + " argument(s)";
}

// Quoting a word turns it from a keyword into text, which lets a script look for a text that
// happens to be spelt like one.
bool IsWord(const ScriptToken& token, const char* word) {
    return !token.quoted && token.text == word;
}

}  // namespace

// The first row whose name matches is used, so names must not repeat. Two names may share a
// handler, which then tells them apart by line.command, as drag and drag-cancel do.
const ScriptRunner::Entry ScriptRunner::kCommands[] = {
    {"seed", &ScriptRunner::Seed},
    {"start", &ScriptRunner::Start},
    {"card", &ScriptRunner::Card},
    {"tap", &ScriptRunner::TapCommand},
    {"hold", &ScriptRunner::Hold},
    {"drag", &ScriptRunner::DragCommand},
    {"drag-cancel", &ScriptRunner::DragCommand},
    {"type", &ScriptRunner::Type},
    {"choose", &ScriptRunner::Choose},
    {"key", &ScriptRunner::KeyCommand},
    {"hold-key", &ScriptRunner::HoldKey},
    {"slide", &ScriptRunner::Slide},
    {"screen", &ScriptRunner::Screen},
    {"wait", &ScriptRunner::Wait},
    {"wait-scene", &ScriptRunner::WaitScene},
    {"wait-until", &ScriptRunner::WaitUntil},
    {"expect", &ScriptRunner::Expect},
    {"shot", &ScriptRunner::Shot},
};

// The checks a script can make, each after `expect` (and after `wait-until`).
const ScriptRunner::Entry ScriptRunner::kExpectations[] = {
    {"scene", &ScriptRunner::ExpectScene},
    {"log", &ScriptRunner::ExpectLog},
    {"no-log", &ScriptRunner::ExpectLog},
    {"text", &ScriptRunner::ExpectText},
    {"shown", &ScriptRunner::ExpectShown},
    {"hidden", &ScriptRunner::ExpectShown},
    {"interactable", &ScriptRunner::ExpectInteractable},
    {"not-interactable", &ScriptRunner::ExpectInteractable},
    {"busy", &ScriptRunner::ExpectBusy},
    {"not-busy", &ScriptRunner::ExpectBusy},
    {"count", &ScriptRunner::ExpectCount},
    {"order", &ScriptRunner::ExpectOrder},
    {"at", &ScriptRunner::ExpectAt},
    {"on", &ScriptRunner::ExpectOn},
    {"not-on", &ScriptRunner::ExpectOn},
    {"line", &ScriptRunner::ExpectLine},
    {"picture", &ScriptRunner::ExpectLook},
    {"fill", &ScriptRunner::ExpectLook},
    {"colour", &ScriptRunner::ExpectLook},
    {"playing", &ScriptRunner::ExpectSound},
    {"silent", &ScriptRunner::ExpectSound},
    {"state", &ScriptRunner::ExpectState},
    {"focused", &ScriptRunner::ExpectFocused},
    {"quit", &ScriptRunner::ExpectQuit},
    {"running", &ScriptRunner::ExpectQuit},
};

std::string ScriptRunner::Execute(const ScriptLine& line) {
    // A parse error is reported before the lookup, as the arguments of such a line cannot be
    // relied on.
    if (!line.error.empty()) return "expected " + line.error + ", found the end of the line";
    for (const Entry& entry : kCommands)
        if (line.command == entry.name) return (this->*entry.handler)(line);
    return "expected a command, found " + line.command;
}

// Passes the whole line on, so in a check args[0] is its name and its own arguments begin at
// args[1]. WaitUntil calls this too, with a line whose command is still wait-until, so a check
// must go by args[0] and not by line.command.
std::string ScriptRunner::Expect(const ScriptLine& line) {
    if (line.args.empty()) return "expected expect WHAT ..., found nothing after expect";
    const std::string& what = line.args[0].text;
    for (const Entry& entry : kExpectations)
        if (what == entry.name) return (this->*entry.handler)(line);
    // Built from the table, so a new check shows up in this message by itself.
    std::string names;
    for (const Entry& entry : kExpectations) names += (names.empty() ? "" : "|") + std::string(entry.name);
    return "expected expect " + names + ", found expect " + what;
}

// Fails each line after the one where the game quit, apart from the checks about quitting. Without
// it, input and checks would run on a world that no longer steps and report misleading results.
std::string ScriptRunner::AfterQuit(const ScriptLine& line) const {
    if (!quitLine_) return "";
    const auto& args = line.args;
    // `expect quit|running` (and waiting for them) say themselves what they found.
    bool checksQuit = (line.command == "expect" || line.command == "wait-until") && !args.empty() &&
                      (IsWord(args[0], "quit") || IsWord(args[0], "running"));
    if (checksQuit && line.error.empty()) return "";
    return "expected the game running for " + line.command + ", found it quit at line " +
           std::to_string(quitLine_);
}

std::string ScriptRunner::Seed(const ScriptLine& line) {
    const auto& args = line.args;
    if (std::string failure = Arity(args, 1, 1, "seed N"); !failure.empty()) return failure;
    double n = 0;
    if (!kSeedRange.Parse(args[0].text, n))
        return "expected a seed, " + kSeedRange.Describe() + ", found " + args[0].text;
    // The range ends at the largest 32-bit value and a double holds such whole numbers exactly, so
    // the cast loses nothing.
    world_.random().Seed(static_cast<std::uint32_t>(n));
    return "";
}

// Serves a start further down the script; a well-formed one among the leading lines is handled by
// PlayLeadingLines and does not come here.
std::string ScriptRunner::Start(const ScriptLine& line) {
    if (std::string failure = Arity(line.args, 1, 1, "start SCENE"); !failure.empty()) return failure;
    return LoadScene(line.args[0].text);
}

std::string ScriptRunner::Card(const ScriptLine& line) {
    const auto& args = line.args;
    if (std::string failure = Arity(args, 1, 1, "card FLOW_ID"); !failure.empty()) return failure;
    if (!hooks_.card) return "expected a game to start flows in, found none";
    std::string error;
    if (!hooks_.card(args[0].text, error)) return "expected a flow " + args[0].text + ", found " + error;
    // Gives the flow a frame to begin. A scene load it sets off is counted as belonging to this
    // line, which is what a following wait-scene --fresh looks for.
    Step(1);
    return "";
}

// tap SEL [--through]: --through taps the node's centre whatever covers it, so the game's
// own blocking is what is tested.
std::string ScriptRunner::TapCommand(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    if (!(failure = Arity(args, 1, 2, "tap SEL [--through]")).empty()) return failure;
    bool through = args.size() == 2 && IsWord(args[1], "--through");
    if (args.size() == 2 && !through) return "expected tap SEL [--through], found " + Written(args[1]);
    Vec2 screen;
    Node* node = nullptr;
    // With --through only the test of what lies on top is left out; the selector must still
    // resolve.
    failure = through ? Resolve(args[0], node, screen) : ResolvePress(args[0], screen);
    if (!failure.empty()) return failure;
    return Tap(screen);
}

// hold SEL SECONDS: presses the node's centre, keeps it pressed that long and lets go (a
// button that asks to be held, as Quit on the start screen does).
std::string ScriptRunner::Hold(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    if (!(failure = Arity(args, 2, 2, "hold SEL SECONDS")).empty()) return failure;
    double seconds = 0;
    // Parsed before anything is pressed, so a bad number does not leave the pointer down.
    if (!kSecondsRange.Parse(args[1].text, seconds))
        return "expected seconds, " + kSecondsRange.Describe() + ", found " + args[1].text;
    Vec2 screen;
    if (!(failure = ResolvePress(args[0], screen)).empty()) return failure;
    auto& events = world_.System<EventSystem>();
    events.PointerDown(screen);
    // Rounded to whole frames but never below one, so hold SEL 0 still shows the game a press.
    // With frames of a sixtieth of a second, 0.5 seconds would be 30 frames.
    Step(std::max(1, static_cast<int>(std::llround(seconds / kFrame))));
    events.PointerUp(screen);
    Step(1);
    return "";
}

// drag SEL (SEL | X,Y) and drag-cancel, the same drag ended without a release.
std::string ScriptRunner::DragCommand(const ScriptLine& line) {
    const auto& args = line.args;
    DragEnd end = line.command == "drag" ? DragEnd::Release : DragEnd::Cancel;
    std::string failure;
    if (!(failure = Arity(args, 2, 2, line.command + " SEL (SEL | X,Y)")).empty()) return failure;
    Node* target = nullptr;
    Vec2 from, to;
    if (!(failure = ResolvePress(args[0], from)).empty()) return failure;
    // The start must be reachable like any press, but the target may be hidden or covered: a drop
    // place is often empty until something lands on it, and what the game makes of the drop is for
    // later checks.
    if (!(failure = Resolve(args[1], target, to, Seen::MayBeHidden)).empty()) return failure;
    return Drag(from, to, end);
}

std::string ScriptRunner::Type(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    if (!(failure = Arity(args, 2, 2, "type SEL \"TEXT\"")).empty()) return failure;
    Node* node = nullptr;
    if (!(failure = ResolveNode(args[0], node, Seen::MustBeShown)).empty()) return failure;
    InputField* field = WidgetOn<InputField>(*node);
    if (!field) return "expected an input field at " + Describe(node) + ", found none";
    // Taps the field's own centre and not the named node's, since WidgetOn may have found the
    // field above or below that node.
    Tap(Canvas::ScreenPointOf(field->node()));
    // TextInput names no field and goes through the event system, so without this check the text
    // could end up in another field, or nowhere, while the line passed.
    if (world_.System<EventSystem>().focusedField() != field)
        return "expected " + Describe(&field->node()) + " focused, found it not taking text";
    world_.System<EventSystem>().TextInput(args[1].text);
    Step(1);
    return "";
}

std::string ScriptRunner::Choose(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    if (!(failure = Arity(args, 2, 2, "choose SEL \"OPTION\"")).empty()) return failure;
    Node* node = nullptr;
    if (!(failure = ResolveNode(args[0], node, Seen::MustBeShown)).empty()) return failure;
    const std::string& text = args[1].text;
    Dropdown* dropdown = WidgetOn<Dropdown>(*node);
    if (!dropdown) return "expected a dropdown at " + Describe(node) + ", found none";
    // Found before the list is opened, so an option that does not exist fails without touching the
    // game, and the message lists the ones that do.
    int index = dropdown->IndexOf(text);
    if (index < 0) {
        std::string options;
        for (auto& o : dropdown->options) options += (options.empty() ? "" : ", ") + Quoted(o);
        return "expected an option " + Quoted(text) + ", found " + (options.empty() ? "no options" : options);
    }
    // An open list is left as it is, because another tap on the dropdown could close it.
    if (!dropdown->IsExpanded()) Tap(Canvas::ScreenPointOf(dropdown->node()));
    // A long list shows a page of options: drag it until the option is in view.
    for (Vec2 from, to; dropdown->DragToShow(index, from, to);) {
        int before = dropdown->firstVisibleOption();
        Drag(from, to, DragEnd::Release);
        // A drag that leaves the same option at the top has achieved nothing, and repeating it
        // could go on without end.
        if (dropdown->firstVisibleOption() == before)
            return "expected the option list of " + Describe(&dropdown->node()) +
                   " to scroll, found it still";
    }
    // Null means there is no option node to tap, which is reported as a closed list.
    Node* option = dropdown->OptionNode(index);
    if (!option)
        return "expected the option list of " + Describe(&dropdown->node()) + " open, found it closed";
    Tap(Canvas::ScreenPointOf(*option));
    // The tap can miss or be refused, so the dropdown's value decides and not the fact that a tap
    // was sent.
    if (dropdown->value != index)
        return "expected option " + Quoted(text) + " chosen, found option " + std::to_string(dropdown->value);
    return "";
}

std::string ScriptRunner::KeyCommand(const ScriptLine& line) {
    const auto& args = line.args;
    const char* usage = "key tab|shift+tab|left|right|up|down|enter|space|escape|backspace|other";
    if (std::string failure = Arity(args, 1, 1, usage); !failure.empty()) return failure;
    auto& events = world_.System<EventSystem>();
    Key key = Key::Other;
    KeyModifiers modifiers = KeyModifiers::None;
    // Backspace has its own call on the event system and is not looked up as a Key, so it is
    // handled before ScriptKeys::Parse; hold-key does not offer it.
    if (args[0].text == "backspace")
        events.Backspace();
    else if (ScriptKeys::Parse(args[0].text, key, modifiers)) {
        events.KeyDown(key, modifiers);
        events.KeyUp(key);  // a tap: what asks to be held is not held
    } else
        return std::string("expected ") + usage + ", found key " + args[0].text;
    Step(1);
    return "";
}

// hold-key KEY SECONDS: keeps a key down that long and lets it go (a button that asks to be
// held, by Enter, Space, Escape or a switch).
std::string ScriptRunner::HoldKey(const ScriptLine& line) {
    const auto& args = line.args;
    const char* usage = "hold-key tab|shift+tab|left|right|up|down|enter|space|escape|other SECONDS";
    if (std::string failure = Arity(args, 2, 2, usage); !failure.empty()) return failure;
    Key key = Key::Other;
    KeyModifiers modifiers = KeyModifiers::None;
    // The key and the seconds are both read before KeyDown, so a mistake in the line cannot leave
    // a key held for the rest of the script.
    if (!ScriptKeys::Parse(args[0].text, key, modifiers))
        return std::string("expected ") + usage + ", found key " + args[0].text;
    double seconds = 0;
    if (!kSecondsRange.Parse(args[1].text, seconds))
        return "expected seconds, " + kSecondsRange.Describe() + ", found " + args[1].text;
    auto& events = world_.System<EventSystem>();
    events.KeyDown(key, modifiers);
    // At least one frame, as in Hold, so a time of 0 still differs from key, which sends down and
    // up with no frame between them.
    Step(std::max(1, static_cast<int>(std::llround(seconds / kFrame))));
    events.KeyUp(key);
    Step(1);
    return "";
}

// Sets a slider by tapping its track where the value lies, so the change takes the same way as a
// player's tap. The line does not check the value that results.
std::string ScriptRunner::Slide(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    if (!(failure = Arity(args, 2, 2, "slide SEL VALUE")).empty()) return failure;
    Node* node = nullptr;
    Vec2 screen;
    if (!(failure = Resolve(args[0], node, screen)).empty()) return failure;
    // A point selector succeeds in Resolve with a null node, so it ends up here as a missing
    // slider.
    Slider* slider = node ? WidgetOn<Slider>(*node) : nullptr;
    if (!slider) return "expected a slider at " + Describe(node) + ", found none";
    double value = 0;
    if (!kSliderRange.Parse(args[1].text, value))
        return "expected " + kSliderRange.Describe() + ", found " + args[1].text;
    return Tap(slider->ScreenPointOfValue(static_cast<float>(value)));
}

// The window's shape from here on (shots are made at it): "screen 1024x768".
std::string ScriptRunner::Screen(const ScriptLine& line) {
    if (std::string failure = Arity(line.args, 1, 1, "screen WIDTHxHEIGHT"); !failure.empty()) return failure;
    const std::string& t = line.args[0].text;
    int w = 0, h = 0;
    char rest = 0;
    // The extra %c catches anything after the height: "1024x768" reads 2 items and passes,
    // "1024x768px" reads 3 and "1024" only 1, and both are refused. Each side must be from 64 to
    // 8192.
    if (std::sscanf(t.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
        return "expected a size like 1024x768, found " + t;
    world_.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    // The frame lets the layout settle to the new shape before a following line asks for
    // positions.
    Step(1);
    return "";
}

std::string ScriptRunner::Wait(const ScriptLine& line) {
    if (std::string failure = Arity(line.args, 1, 1, "wait SECONDS"); !failure.empty()) return failure;
    double seconds = 0;
    if (!kSecondsRange.Parse(line.args[0].text, seconds))
        return "expected seconds, " + kSecondsRange.Describe() + ", found " + line.args[0].text;
    // No minimum here, unlike the holds: wait 0 steps no frame at all.
    Step(static_cast<int>(std::llround(seconds / kFrame)));
    return "";
}

std::string ScriptRunner::Shot(const ScriptLine& line) {
    if (std::string failure = Arity(line.args, 1, 1, "shot FILE.png"); !failure.empty()) return failure;
    if (!hooks_.shot) return "expected a picture to take, found no renderer";
    std::string error;
    // Steps no frame, so the picture is taken of the state the previous line left.
    if (!hooks_.shot(line.args[0].text, error))
        return "expected to write " + line.args[0].text + ", found " + error;
    return "";
}

namespace {

// Where a matching line ends, in screen pixels: its last point through the scene's camera
// (a scene without one draws world units as pixels).
Vec2 LineEndOnScreen(LineHandler& handler) {
    std::vector<Vec3> points;
    if (LineRenderer* renderer = handler.lineRenderer.get()) points = renderer->WorldPositions();
    // Without a renderer, or with one that has no points yet, the handler's own end position
    // stands in.
    Vec3 end = points.empty() ? handler.endPos : points.back();
    if (Camera* camera = Camera::Main(handler.world())) end = camera->WorldToScreenPoint(end);
    return {end.x, end.y};
}

// A place named by its label or picture means the whole right item: the nearest node at or
// above it that holds a line end. The line ends on it when its end lies on the item or on
// that end's hit area (which may reach past the item's own rectangle).
bool EndsOnItem(Node& place, Vec2 end) {
    Node* item = &place;
    while (item && !item->GetComponentInChildren<LineHandlerEnd>()) item = item->parent();
    // The climb reached the root without meeting a line end, so the place is not part of a
    // matching item and its own rectangle decides.
    if (!item) return Canvas::ScreenRectOf(place).Contains(end);
    if (Canvas::ScreenRectOf(*item).Contains(end)) return true;
    LineHandlerEnd* lineEnd = item->GetComponentInChildren<LineHandlerEnd>();
    return Canvas::ScreenRectOf(lineEnd->node()).Contains(end);
}

// Whether the line is drawn: its renderer on, on a node in play.
bool LineShown(LineHandler& handler) {
    LineRenderer* renderer = handler.lineRenderer.get();
    // A handler without a renderer counts as hidden, not as an error.
    return renderer && renderer->enabled() && renderer->node().activeInHierarchy();
}

}  // namespace

std::string ScriptRunner::ExpectScene(const ScriptLine& line) {
    const auto& args = line.args;
    if (std::string failure = Need(args, 1, "scene NAME"); !failure.empty()) return failure;
    const std::string& name = world_.activeScene().name();
    return name == args[1].text ? "" : "expected scene " + args[1].text + ", found " + name;
}

std::string ScriptRunner::ExpectText(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    if (!(failure = Need(args, 2, "text SEL \"TEXT\"")).empty()) return failure;
    Node* node = nullptr;
    if (!(failure = ResolveNode(args[1], node, Seen::MayBeHidden)).empty()) return failure;
    // A field shows its caret while typed into: what counts is the field's text.
    if (auto* field = node->GetComponent<InputField>())
        return field->text == args[2].text
                   ? ""
                   : "expected text " + Quoted(args[2].text) + ", found " + Quoted(field->text);
    // The first text on the node or below it is the one compared, whole and exactly, so a node
    // holding several texts needs a narrower selector.
    Text* text = node->GetComponentInChildren<Text>();
    if (!text) return "expected text " + Quoted(args[2].text) + ", found no text under " + Describe(node);
    return text->text == args[2].text
               ? ""
               : "expected text " + Quoted(args[2].text) + ", found " + Quoted(text->text);
}

// expect shown SEL | expect hidden SEL
std::string ScriptRunner::ExpectShown(const ScriptLine& line) {
    const auto& args = line.args;
    const std::string& what = args[0].text;
    std::string failure;
    if (!(failure = Need(args, 1, what + " SEL")).empty()) return failure;
    Node* node = nullptr;
    if (!(failure = ResolveNode(args[1], node, Seen::MayBeHidden)).empty()) return failure;
    bool shown = Selector::Shown(*node);
    // One handler serves both words by comparing two truths: for hidden SEL the right side is
    // false, so the check passes exactly when the node is not shown.
    if (shown == (what == "shown")) return "";
    return "expected " + Written(args[1]) + " " + what + ", found it " + (shown ? "shown" : "hidden");
}

// expect WORD SEL | expect not-WORD SEL: a state the widget on the node is in or is not.
template <class Widget>
std::string ScriptRunner::ExpectWidgetState(const ScriptLine& line, const char* widgetKind,
                                            bool (Widget::*state)() const, const char* inState,
                                            const char* outOfState) {
    const auto& args = line.args;
    const std::string& what = args[0].text;
    std::string failure;
    if (!(failure = Need(args, 1, what + " SEL")).empty()) return failure;
    Node* node = nullptr;
    if (!(failure = ResolveNode(args[1], node, Seen::MayBeHidden)).empty()) return failure;
    Widget* widget = WidgetOn<Widget>(*node);
    // A missing widget fails the not- form too. Otherwise a selector that names the wrong node
    // would pass as "not busy".
    if (!widget) return std::string("expected ") + widgetKind + " at " + Describe(node) + ", found none";
    const bool in = (widget->*state)();
    // rfind from position 0 returns 0 just when the word starts with "not-". For not-busy with the
    // sign off, in is false and the right side is false as well, so they agree and the check
    // passes.
    if (in == (what.rfind("not-", 0) != 0)) return "";
    return "expected " + Written(args[1]) + " " + what + ", found it " + (in ? inState : outOfState);
}

// expect interactable SEL | expect not-interactable SEL
std::string ScriptRunner::ExpectInteractable(const ScriptLine& line) {
    // The widget type is deduced from the member pointer, so a new pair of state checks needs only
    // a call like this one and two table rows.
    return ExpectWidgetState(line, "a widget", &Selectable::IsInteractable, "interactable",
                             "not interactable");
}

// expect busy SEL | expect not-busy SEL
std::string ScriptRunner::ExpectBusy(const ScriptLine& line) {
    return ExpectWidgetState(line, "a busy sign", &BusySign::IsShown, "showing its busy sign", "not busy");
}

// expect count SEL N [under SEL]
std::string ScriptRunner::ExpectCount(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    // The five arguments are count, SEL, N, under and SEL. Any other shape falls to Need, which
    // asks for three.
    bool under = args.size() == 5 && IsWord(args[3], "under");
    if (!under && !(failure = Need(args, 2, "count SEL N [under SEL]")).empty()) return failure;
    Selector selector;
    std::string error;
    if (!Selector::Parse(args[1], selector, error) || selector.IsPoint())
        return "expected a node selector, found " + args[1].text;
    double n = 0;
    if (!kCountRange.Parse(args[2].text, n))
        return "expected a count, " + kCountRange.Describe() + ", found " + args[2].text;
    Node* within = nullptr;
    if (under) {
        if (!(failure = ResolveNode(args[4], within, Seen::MayBeHidden, "a node to count under")).empty())
            return failure;
    }
    // Only shown nodes are counted, so expect count SEL 0 also holds when matching nodes exist but
    // are hidden.
    int count = selector.CountShown(world_, within);
    if (count == static_cast<int>(n)) return "";
    return "expected " + args[2].text + " shown " + selector.ToString() +
           (under ? " under " + Written(args[4]) : std::string()) + ", found " + std::to_string(count);
}

std::string ScriptRunner::ExpectFocused(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    if (!(failure = Need(args, 1, "focused SEL")).empty()) return failure;
    Node* node = nullptr;
    if (!(failure = ResolveNode(args[1], node, Seen::MayBeHidden)).empty()) return failure;
    Node* focused = world_.System<FocusSystem>().focused();
    // The focus may be on the node, inside it or on something around it, so naming a button's
    // label works as well as naming the button. Naming one child of a focused panel passes too.
    if (focused && (focused == node || node->IsAncestorOf(focused) || focused->IsAncestorOf(node))) return "";
    return "expected the focus on " + Describe(node) + ", found it on " +
           (focused ? Describe(focused) : std::string("nothing"));
}

// expect on SEL (SEL | X,Y) | expect not-on ...
std::string ScriptRunner::ExpectOn(const ScriptLine& line) {
    const auto& args = line.args;
    const std::string& what = args[0].text;
    std::string failure;
    if (!(failure = Need(args, 2, what + " SEL PLACE")).empty()) return failure;
    Node* thing = nullptr;
    Node* place = nullptr;
    Vec2 at, placeAt;
    if (!(failure = Resolve(args[1], thing, at, Seen::MayBeHidden)).empty()) return failure;
    if (!(failure = Resolve(args[2], place, placeAt, Seen::MayBeHidden)).empty()) return failure;
    // Checked after both places are resolved, since a point in first position leaves thing null
    // without a failure. Only the second argument may be a point.
    if (!thing) return "expected a node, found the point " + args[1].text;
    // A point place is a spot: the thing is on it when the spot lies inside the thing.
    bool on =
        place ? Canvas::ScreenRectOf(*place).Contains(at) : Canvas::ScreenRectOf(*thing).Contains(placeAt);
    // With a node as the place, the thing's centre must lie in the place's rectangle; overlapping
    // edges are not enough. For not-on both sides of the comparison are false when it is
    // elsewhere.
    if (on == (what == "on")) return "";
    return "expected " + Written(args[1]) + " " + what + " " + Written(args[2]) + ", found its centre at " +
           Point(at) + (place ? " and the place at " + Point(placeAt) : std::string());
}

// expect line SEL idle|drawing|connected [on PLACE] | expect line SEL shown|hidden
std::string ScriptRunner::ExpectLine(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    // `line SEL STATE on PLACE` also checks where the line ends: on a right item, say.
    bool withPlace = args.size() == 5 && IsWord(args[3], "on");
    if (!withPlace &&
        !(failure = Need(args, 2, "line SEL idle|drawing|connected|shown|hidden [on PLACE]")).empty())
        return failure;
    // The order must match the handler's state enum, because its numeric value is used as the
    // index into this list further down.
    static const char* const kStates[] = {"idle", "drawing", "connected"};
    const std::string& want = args[2].text;
    bool look = want == "shown" || want == "hidden";
    if (!look && want != kStates[0] && want != kStates[1] && want != kStates[2])
        return "expected idle, drawing, connected, shown or hidden, found " + want;
    if (look && withPlace)
        return "expected line SEL " + want + " without a place, found on " + Written(args[4]);
    Node* node = nullptr;
    if (!(failure = ResolveNode(args[1], node, Seen::MayBeHidden)).empty()) return failure;
    // The line of a matching item lives on one of its children.
    auto* handler = node->GetComponentInChildren<LineHandler>();
    if (!handler) return "expected a line at " + Describe(node) + ", found none";
    // Shown and hidden are about the renderer alone; the state of the handler is not read for
    // them.
    if (look) {
        bool shown = LineShown(*handler);
        if (shown == (want == "shown")) return "";
        return "expected " + Written(args[1]) + " line " + want + ", found it " +
               (shown ? "shown" : "hidden");
    }
    const char* found = kStates[static_cast<int>(handler->CurrentState())];
    if (want != found) return "expected " + Written(args[1]) + " line " + want + ", found it " + found;
    if (!withPlace) return "";
    Node* place = nullptr;
    if (!(failure = ResolveNode(args[4], place, Seen::MayBeHidden, "a node to end on")).empty())
        return failure;
    // Reached only when the state already matched, so a wrong state is reported first and the
    // place is not looked at.
    Vec2 end = LineEndOnScreen(*handler);
    if (EndsOnItem(*place, end)) return "";
    return "expected " + Written(args[1]) + " line ending on " + Written(args[4]) + ", found its end at " +
           Point(end) + " and the place at " + Point(Canvas::ScreenPointOf(*place));
}

// expect quit | expect running: whether the game has asked to quit.
std::string ScriptRunner::ExpectQuit(const ScriptLine& line) {
    const auto& args = line.args;
    const std::string& what = args[0].text;
    if (std::string failure = Need(args, 0, what); !failure.empty()) return failure;
    // Asks the app alone. A stop requested by the host ends the run's frames but does not satisfy
    // expect quit.
    bool quit = world_.app().QuitRequested();
    if (quit == (what == "quit")) return "";
    return quit ? "expected the game running, found it quit at line " + std::to_string(quitLine_)
                : std::string("expected the game to quit, found it running");
}

// expect log "TEXT" [N] [since] | expect no-log "TEXT" [since]
//   without N: a line with TEXT after the one the last `expect log` found;
//   with N: exactly N such lines in the run (with since: after the last log check);
//   no-log: none in the run (with since: after the last log check).
std::string ScriptRunner::ExpectLog(const ScriptLine& line) {
    const auto& args = line.args;
    bool no = args[0].text == "no-log";
    std::vector<ScriptToken> rest(args.begin() + 1, args.end());
    // Taken as the keyword only in last place and without quotes, so a log line reading "since"
    // can still be looked for by quoting it.
    bool since = !rest.empty() && rest.back().text == "since" && !rest.back().quoted;
    if (since) rest.pop_back();
    const char* usage =
        no ? "expected expect no-log \"TEXT\" [since]" : "expected expect log \"TEXT\" [N] [since]";
    if (rest.empty() || rest.size() > (no ? 1u : 2u))
        return std::string(usage) + ", found " + std::to_string(args.size() - 1) + " argument(s)";
    const auto& lines = log_->Lines();
    const std::string& text = rest[0].text;
    std::size_t from = since ? logMark_ : 0;
    // Moved on by each well-formed log check, passed or failed, but only after from has been
    // taken. If five lines are captured now, the next check with since begins at index 5.
    logMark_ = lines.size();
    // Counts lines equal to the text as a whole; a line that merely contains it does not count.
    auto countFrom = [&](std::size_t begin) {
        int count = 0;
        for (std::size_t i = begin; i < lines.size(); ++i)
            if (lines[i].text == text) ++count;
        return count;
    };
    std::string scope = since ? " since the last log check" : "";
    if (no) {
        int count = countFrom(from);
        if (count == 0) return "";
        return "expected no log line " + Quoted(text) + scope + ", found " +
               (count == 1 ? std::string("it") : std::to_string(count));
    }
    if (rest.size() == 2) {
        double n = 0;
        if (!kCountRange.Parse(rest[1].text, n))
            return "expected a count, " + kCountRange.Describe() + ", found " + Written(rest[1]);
        int count = countFrom(from);
        if (count == static_cast<int>(n)) return "";
        return "expected " + rest[1].text + " log line(s) " + Quoted(text) + scope + ", found " +
               std::to_string(count);
    }
    // Only this form moves logCursor_, so repeated checks walk forward. With the lines A, B, A the
    // first expect log A leaves the cursor at 1, the second finds index 2 and leaves it at 3, and
    // a third fails.
    std::size_t begin = since ? std::max(logCursor_, from) : logCursor_;
    for (std::size_t i = begin; i < lines.size(); ++i)
        if (lines[i].text == text) {
            logCursor_ = i + 1;
            return "";
        }
    return "expected a log line " + Quoted(text) + scope + ", found " + LastLine(lines, begin);
}

// expect order SEL SEL ...: the nodes are siblings, in this order.
std::string ScriptRunner::ExpectOrder(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    if (args.size() < 3)
        return "expected expect order SEL SEL ..., found " + std::to_string(args.size() - 1) + " argument(s)";
    std::vector<Node*> nodes;
    for (std::size_t i = 1; i < args.size(); ++i) {
        Node* node = nullptr;
        if (!(failure = ResolveNode(args[i], node, Seen::MayBeHidden)).empty()) return failure;
        // Sibling indexes mean something only under one parent, so each node is compared with the
        // first one's parent.
        if (!nodes.empty() && node->parent() != nodes.front()->parent())
            return "expected " + Written(args[i]) + " beside " + Written(args[1]) + ", found it under " +
                   Describe(node->parent());
        nodes.push_back(node);
    }
    // byPlace[i] will be the position in the script's list of the node that stands i-th among the
    // siblings. For A B C with sibling indexes 2, 0 and 1 it becomes 1, 2, 0, and the report says
    // "found B C A".
    std::vector<std::size_t> byPlace(nodes.size());
    for (std::size_t i = 0; i < byPlace.size(); ++i) byPlace[i] = i;
    // A stable sort keeps a node that is named twice in the order written, so repeating it does
    // not count as disorder.
    std::stable_sort(byPlace.begin(), byPlace.end(), [&](std::size_t a, std::size_t b) {
        return nodes[a]->SiblingIndex() < nodes[b]->SiblingIndex();
    });
    bool inOrder = true;
    for (std::size_t i = 0; i < byPlace.size(); ++i) inOrder = inOrder && byPlace[i] == i;
    if (inOrder) return "";
    std::string want, found;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        want += (i ? " " : "") + Written(args[i + 1]);
        found += (i ? " " : "") + Written(args[byPlace[i] + 1]);
    }
    return "expected order " + want + ", found " + found;
}

// expect at SEL X,Y [TOLERANCE]
std::string ScriptRunner::ExpectAt(const ScriptLine& line) {
    const auto& args = line.args;
    std::string failure;
    if (args.size() != 3 && args.size() != 4)
        return "expected expect at SEL X,Y [TOLERANCE], found " + std::to_string(args.size() - 1) +
               " argument(s)";
    Node* node = nullptr;
    if (!(failure = ResolveNode(args[1], node, Seen::MayBeHidden)).empty()) return failure;
    Selector spot;
    std::string error;
    if (!Selector::Parse(args[2], spot, error) || !spot.IsPoint())
        return "expected a point X,Y, found " + Written(args[2]);
    // Without a tolerance the node may be off by one reference pixel on either axis.
    double tolerance = 1;
    if (args.size() == 4 && !kToleranceRange.Parse(args[3].text, tolerance))
        return "expected a tolerance, " + kToleranceRange.Describe() + ", found " + Written(args[3]);
    Vec2 screen = Canvas::ScreenPointOf(*node);
    Vec2 size = world_.screenSize();
    // The reverse of ReferenceToScreen, so one expected point holds for any window size: 512,384
    // on a 1024x768 window is compared as 960,540.
    Vec2 at{screen.x * kReference.x / size.x, screen.y * kReference.y / size.y};
    Vec2 want = spot.point();
    // Each axis is measured by itself, so the allowed area is a square around the point and not a
    // circle.
    if (std::abs(at.x - want.x) <= tolerance && std::abs(at.y - want.y) <= tolerance) return "";
    char within[32];
    std::snprintf(within, sizeof within, "%g", tolerance);
    return "expected " + Written(args[1]) + " at " + args[2].text + " (within " + within + "), found it at " +
           Point(at);
}

// expect picture SEL NAME | fill SEL AMOUNT | colour SEL RRGGBB[AA]
std::string ScriptRunner::ExpectLook(const ScriptLine& line) {
    const auto& args = line.args;
    const std::string& what = args[0].text;
    const char* usage = what == "picture" ? "picture SEL NAME"
                        : what == "fill"  ? "fill SEL AMOUNT"
                                          : "colour SEL RRGGBB[AA]";
    if (args.size() != 3)
        return std::string("expected expect ") + usage + ", found " + std::to_string(args.size() - 1) +
               " argument(s)";
    Node* node = nullptr;
    std::string failure;
    if (!(failure = ResolveNode(args[1], node, Seen::MayBeHidden)).empty()) return failure;
    const std::string& want = args[2].text;
    if (what == "colour") {
        Color colour;
        if (!ParseColour(want, colour)) return "expected a colour RRGGBB or RRGGBBAA, found " + want;
        Graphic* graphic = node->GetComponent<Graphic>();
        if (!graphic) graphic = node->GetComponentInChildren<Graphic>();
        if (!graphic) return "expected a picture or text at " + Describe(node) + ", found none";
        // Compared as the bytes a colour is written in.
        std::string found = Hex(graphic->color);
        // A colour written with six digits becomes one with alpha FF, so a half-transparent
        // picture fails against it even when red, green and blue agree.
        std::string wanted = Hex(colour);
        return found == wanted ? "" : "expected colour " + wanted + ", found " + found;
    }
    Image* image = node->GetComponent<Image>();
    if (!image) image = node->GetComponentInChildren<Image>();
    if (!image) return "expected an image at " + Describe(node) + ", found none";
    if (what == "picture") {
        if (image->sprite && Selector::AssetNamed(image->sprite->path, want)) return "";
        return "expected picture " + want + ", found " + (image->sprite ? image->sprite->path : "no picture");
    }
    double amount = 0;
    if (!kFillRange.Parse(want, amount))
        return "expected a fill amount, " + kFillRange.Describe() + ", found " + want;
    // Half a hundredth either way lets a script write two decimals: a fill of 0.333 passes for
    // 0.33 and fails for 0.34.
    if (std::abs(image->fillAmount - amount) <= 0.005) return "";
    char found[32];
    std::snprintf(found, sizeof found, "%.3g", image->fillAmount);
    return "expected fill " + want + ", found " + found;
}

// expect playing CHANNEL [CLIP] | expect silent CHANNEL
std::string ScriptRunner::ExpectSound(const ScriptLine& line) {
    const auto& args = line.args;
    bool silent = args[0].text == "silent";
    // The counts include the word itself: silent takes a channel and nothing more, playing may
    // name a clip as well.
    if (args.size() < 2 || args.size() > (silent ? 2u : 3u))
        return std::string("expected expect ") + (silent ? "silent CHANNEL" : "playing CHANNEL [CLIP]") +
               ", found " + std::to_string(args.size() - 1) + " argument(s)";
    if (!hooks_.channel) return "expected the game's sound channels, found none";
    ChannelState state;
    std::string error;
    const std::string& channel = args[1].text;
    if (!hooks_.channel(channel, state, error)) return "expected a channel, found " + error;
    std::string clips;
    for (auto& c : state.clips) clips += (clips.empty() ? "" : ", ") + c;
    if (silent) return state.playing ? "expected " + channel + " silent, found it playing " + clips : "";
    if (!state.playing) return "expected " + channel + " playing, found it silent";
    // Without a clip it is enough that the channel plays; with one, any of the clips playing on it
    // may match.
    if (args.size() == 2) return "";
    for (auto& c : state.clips)
        if (Selector::AssetNamed(c, args[2].text)) return "";
    return "expected " + channel + " playing " + args[2].text + ", found it playing " + clips;
}

// expect state KEY VALUE: numbers compare to two decimals, other values as written.
std::string ScriptRunner::ExpectState(const ScriptLine& line) {
    const auto& args = line.args;
    if (args.size() != 3)
        return "expected expect state KEY VALUE, found " + std::to_string(args.size() - 1) + " argument(s)";
    if (!hooks_.state) return "expected the game's state, found none";
    std::string value, error;
    const std::string& key = args[1].text;
    if (!hooks_.state(key, value, error)) return "expected a state " + key + ", found " + error;
    double a = 0, b = 0;
    // Only when both sides read as numbers are they compared as such, so 12.347 passes for 12.35.
    // If either does not, the texts must be equal to the letter.
    bool same = kStateRange.Parse(value, a) && kStateRange.Parse(args[2].text, b) ? std::abs(a - b) < 0.005
                                                                                  : value == args[2].text;
    return same ? "" : "expected " + key + " " + Written(args[2]) + ", found " + Quoted(value);
}

// wait-until WHAT ... [within SECONDS]: steps frames until `expect WHAT ...` holds.
std::string ScriptRunner::WaitUntil(const ScriptLine& line) {
    // A copy, because the time limit is cut off below so that Expect sees just the check's own
    // arguments.
    ScriptLine check = line;
    // Kept as text so that the report repeats the limit as the script wrote it.
    std::string seconds = "30";
    auto& args = check.args;
    if (args.size() >= 2 && args[args.size() - 2].text == "within" && !args[args.size() - 2].quoted) {
        seconds = args.back().text;
        args.resize(args.size() - 2);
    }
    double limitSeconds = 0;
    if (!kSecondsRange.Parse(seconds, limitSeconds))
        return "expected seconds, " + kSecondsRange.Describe() + ", found " + seconds;
    if (args.empty()) return "expected wait-until WHAT ... [within SECONDS], found nothing to wait for";
    std::int64_t limit = std::llround(limitSeconds / kFrame);
    // ExpectLog moves logMark_ at each try. Left that way, log "x" 2 since with one x per frame
    // would count a single x each time and never reach 2.
    std::size_t mark = logMark_;
    std::string failure;
    // The check is tried before the first frame and after each one, so a limit of 3 frames gives
    // four tries, and within 0 gives one try without stepping.
    for (std::int64_t i = 0;; ++i) {
        logMark_ = mark;  // every try counts from where the script's last log check ended
        failure = Expect(check);
        if (failure.empty()) return "";
        // Looked at after the check, so waiting for the game to quit succeeds on the frame it
        // quits instead of being cut off by it.
        if (i >= limit || Stopped()) break;
        Step(1);
    }
    // Drops the nine characters of "expected " so that the two messages join into one, such as
    // "expected within 30s scene Menu, found Intro".
    if (failure.rfind("expected ", 0) == 0) failure = failure.substr(9);
    return "expected within " + seconds + "s " + failure;
}

// wait-scene NAME [SECONDS] [--fresh]: --fresh waits for the scene to be loaded anew, not
// for one of that name already in play.
std::string ScriptRunner::WaitScene(const ScriptLine& line) {
    std::vector<ScriptToken> args = line.args;
    bool fresh = false;
    // The flag may stand anywhere in the line. Only the first is taken out, so a second one is
    // left and counted as an argument.
    for (auto it = args.begin(); it != args.end(); ++it)
        if (it->text == "--fresh" && !it->quoted) {
            fresh = true;
            // Erasing makes the iterator invalid, so the loop has to end here.
            args.erase(it);
            break;
        }
    if (args.empty() || args.size() > 2)
        return "expected wait-scene NAME [SECONDS] [--fresh], found " + std::to_string(line.args.size()) +
               " argument(s)";
    double seconds = 30;
    if (args.size() == 2 && !kSecondsRange.Parse(args[1].text, seconds))
        return "expected seconds, " + kSecondsRange.Describe() + ", found " + args[1].text;
    std::int64_t limit = std::llround(seconds / kFrame);
    int loads = loadsBeforeLine_;
    auto arrived = [&] {
        // sceneLoads_ counts loads of any scene, so the name is tested with it. A fresh wait needs
        // the named scene active and at least one load since the line before began.
        return world_.activeScene().name() == args[0].text && (!fresh || sceneLoads_ > loads);
    };
    // Tested before stepping, so a scene already in place costs no frame. The limit counts frames
    // and not real time.
    for (std::int64_t i = 0; !arrived(); ++i) {
        if (i >= limit || Stopped())
            return "expected " + std::string(fresh ? "a fresh " : "") + "scene " + args[0].text + " within " +
                   (args.size() == 2 ? args[1].text : "30") + "s, found " + world_.activeScene().name() +
                   (fresh && world_.activeScene().name() == args[0].text
                        ? " not loaded again since the line before began"
                        : "");
        Step(1);
    }
    return "";
}

}  // namespace talvo
