#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "scripting/script.h"

namespace talvo {

class World;
class Node;
class LogCapture;
class Selector;

/// What a sound channel of the game is doing, for `expect playing` and `expect silent`.
struct ChannelState {
    bool playing = false;
    /// Asset paths of the clips sounding now (the main clip and layered one-shots).
    std::vector<std::string> clips;
};

/// What a script needs from the layers above the platform and from the program: the game's
/// flow, its state and sound channels, and pictures. Unset hooks make their commands fail
/// with a clear line.
struct ScriptHooks {
    /// `card FLOW_ID`: starts the flow with this record id; false with `error` when it cannot.
    std::function<bool(const std::string& flowId, std::string& error)> card;
    /// `expect playing|silent CHANNEL`: what the channel's source plays; false with `error`
    /// when the channel is unknown.
    std::function<bool(const std::string& channel, ChannelState& state, std::string& error)> channel;
    /// `expect state KEY VALUE`: the game's value for KEY (category, flow-index, ...) as text;
    /// false with `error` when the key is unknown or nothing holds it.
    std::function<bool(const std::string& key, std::string& value, std::string& error)> state;
    /// `shot FILE.png`: writes the current picture; false with `error`.
    std::function<bool(const std::string& path, std::string& error)> shot;
    /// Called after every frame (a window presents it and keeps real time).
    std::function<void()> afterFrame;
    /// Checked between frames: true stops stepping, as the game's own quit does.
    std::function<bool()> stopRequested;
};

struct ScriptResult {
    int passed = 0;
    int failed = 0;
    /// "SCRIPT:LINE: expected ..., found ..." for each failed line, in order.
    std::vector<std::string> failures;
};

/// Plays a learner script against a world at a fixed 60 frames a second: pointer commands go
/// through the world's event system, checks read the tree, the log and the hooks. A failed
/// line is reported and the script goes on. Once the game quits no frame is stepped: every
/// later line fails, saying so, except `expect quit` (and `wait-until quit`).
///
/// Before the first frame the leading `seed` lines seed the world and a leading `start`
/// chooses the first scene; without one the run begins at `firstScene`.
class ScriptRunner {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    /// Frames a drag takes to move from its start to its end.
    static constexpr int kDragFrames = 10;

    ScriptRunner(World& world, ScriptHooks hooks = {});
    ~ScriptRunner();

    /// Runs the whole script; failures are also printed to `out` as they happen (if given).
    ScriptResult Run(const Script& script, const std::string& firstScene, std::ostream* out = nullptr);

    /// Frames stepped since the run began.
    std::int64_t frames() const { return frames_; }

  private:
    /// A command's or an expectation's handler: "" on success, else the failure text
    /// "expected ..., found ...".
    using Handler = std::string (ScriptRunner::*)(const ScriptLine& line);
    struct Entry {
        const char* name;
        Handler handler;
    };
    static const Entry kCommands[];
    static const Entry kExpectations[];

    using Record = std::function<void(const ScriptLine& line, const std::string& failure)>;
    std::size_t PlayLeadingLines(const Script& script, const std::string& firstScene, const Record& record);
    std::string Execute(const ScriptLine& line);
    std::string Expect(const ScriptLine& line);
    /// The failure of a line met after the game quit, "" when the line may still run.
    std::string AfterQuit(const ScriptLine& line) const;

    // Commands.
    std::string Seed(const ScriptLine& line);
    std::string Start(const ScriptLine& line);
    std::string Card(const ScriptLine& line);
    std::string TapCommand(const ScriptLine& line);
    std::string Hold(const ScriptLine& line);
    std::string DragCommand(const ScriptLine& line);
    std::string Type(const ScriptLine& line);
    std::string Choose(const ScriptLine& line);
    std::string KeyCommand(const ScriptLine& line);
    std::string HoldKey(const ScriptLine& line);
    std::string Slide(const ScriptLine& line);
    std::string Screen(const ScriptLine& line);
    std::string Wait(const ScriptLine& line);
    std::string WaitUntil(const ScriptLine& line);
    std::string WaitScene(const ScriptLine& line);
    std::string Shot(const ScriptLine& line);

    // Expectations.
    std::string ExpectScene(const ScriptLine& line);
    std::string ExpectLog(const ScriptLine& line);
    std::string ExpectText(const ScriptLine& line);
    std::string ExpectShown(const ScriptLine& line);
    std::string ExpectInteractable(const ScriptLine& line);
    std::string ExpectBusy(const ScriptLine& line);
    template <class Widget>
    std::string ExpectWidgetState(const ScriptLine& line, const char* widgetKind,
                                  bool (Widget::*state)() const, const char* inState, const char* outOfState);
    std::string ExpectCount(const ScriptLine& line);
    std::string ExpectFocused(const ScriptLine& line);
    std::string ExpectOn(const ScriptLine& line);
    std::string ExpectLine(const ScriptLine& line);
    std::string ExpectOrder(const ScriptLine& line);
    std::string ExpectAt(const ScriptLine& line);
    std::string ExpectLook(const ScriptLine& line);
    std::string ExpectSound(const ScriptLine& line);
    std::string ExpectState(const ScriptLine& line);
    std::string ExpectQuit(const ScriptLine& line);

    /// Whether a selector may find a node the learner cannot see (a check may, a press may not).
    enum class Seen { MustBeShown, MayBeHidden };
    /// How a drag ends: let go over its end, or cancelled there (the pointer leaves the game).
    enum class DragEnd { Release, Cancel };

    /// The node a selector finds and the screen point to press (a point selector: no node).
    std::string Resolve(const ScriptToken& token, Node*& node, Vec2& screen, Seen seen = Seen::MustBeShown);
    /// As Resolve, for a selector that must name a node: a point is a failure, "expected `what`".
    std::string ResolveNode(const ScriptToken& token, Node*& node, Seen seen,
                            const std::string& what = "a node");
    /// Where a learner's press on the selector lands: a point, or a shown node's centre, which
    /// the press must reach (nothing else in front takes it).
    std::string ResolvePress(const ScriptToken& token, Vec2& screen);
    std::string Tap(Vec2 screen);
    std::string Reaches(Node* node, Vec2 screen);
    std::string Drag(Vec2 from, Vec2 to, DragEnd end);
    std::string LoadScene(const std::string& name);
    void Step(int frames = 1);
    Vec2 ReferenceToScreen(Vec2 reference) const;
    bool Stopped() const;

    World& world_;
    ScriptHooks hooks_;
    std::unique_ptr<LogCapture> log_;
    std::size_t logCursor_ = 0;  // `expect log` searches from here
    std::size_t logMark_ = 0;    // where the last log check ended: `since` counts from here
    int sceneLoads_ = 0;         // scenes loaded since the run began (`wait-scene --fresh`)
    int loadsBeforeLine_ = 0;    // sceneLoads_ when the line before the current one began
    int quitLine_ = 0;           // the line during which the game quit (0: it plays on)
    int loadedCallback_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace talvo
