#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key.h"

namespace talvo {

class World;
class Node;

/// Writes what a learner does as a learner script that ScriptRunner replays to the same end.
///
/// The program tells it of every pointer event before handing the event to the event system;
/// events are stamped with the world's frame count, and the script's waits make up the frames
/// between them, so a run stepped at the same fixed delta from the same seed meets each event
/// on the same frame. A press and release that did not move past the drag threshold becomes
/// `tap` (`hold SEL SECONDS` when held 0.3 s or longer, as a button may ask), one that did becomes `drag`
/// (its end shifted by the press offset, so the dragged thing moves as far as the learner moved it); a press
/// that ended without a release becomes `drag-cancel` to the last place the pointer reached. A pressed node
/// gets a selector that finds it again (its text, its name, its path, else the point); a name or path that is
/// not one plain word is quoted after its prefix (`name:"Start Button"`).
///
/// What is typed into a private field is written as one fixed stand-in, whatever was typed,
/// and the keys pressed in it (Backspace too) are left out: no length, capital or digit group can be
/// read back.
///
/// After Open() every line is written to the file as it is made (and flushed), so a session
/// ended by a signal or a crash keeps what came before; Close() adds the closing lines.
class SessionRecorder {
  public:
    explicit SessionRecorder(World& world);
    ~SessionRecorder();

    /// Starts the script: the seed, and the scene the run starts in when not the first one.
    void Begin(std::uint32_t seed, const std::string& startScene = "");

    void PointerDown(Vec2 screen, int id = 0);
    void PointerMove(Vec2 screen, int id = 0);
    void PointerUp(Vec2 screen, int id = 0);
    /// The press ended without a release (focus lost, pointer out of the window).
    void PointerCancel();
    /// Text typed into the focused input field.
    void TextInput(const std::string& text);
    /// Backspace in the focused input field, written as `key backspace` (left out in a private
    /// field).
    void Backspace();
    /// A key press for the keyboard focus; it is written once it ends (its key up, another
    /// event, or the end): `key` for a tap, `hold-key KEY SECONDS` when held 0.3 s or longer.
    void KeyDown(Key key, KeyModifiers modifiers);
    /// A key let go.
    void KeyUp(Key key);

    /// Called after each frame the world stepped: a quit the game asked for in that frame (a
    /// learner's hold on Quit) is noted, so the script ends waiting for it (`wait-until quit`), where a quit
    /// from outside (the window closed, a signal) ends it with the scene in play.
    void FrameStepped();

    /// The script so far, closed with a wait up to now and a check of the scene in play (or
    /// of the game's own quit).
    std::string Finish();
    /// Finish() into a file; false with `error`.
    bool Save(const std::string& path, std::string& error);

    /// Starts writing to `path` (replacing it): the lines so far, then each one as it comes.
    bool Open(const std::string& path, std::string& error);
    /// Writes the closing lines (see Finish) and closes the file; false with `error` when a
    /// line could not be written.
    bool Close(std::string& error);

    /// What private fields are recorded as: a text field, and a field of digits or a number.
    static constexpr const char* kPrivateText = "xxxx";
    static constexpr const char* kPrivateNumber = "0000";

  private:
    void Add(std::string line);
    std::string ClosingLine();
    void Wait(std::int64_t untilFrame);
    void FlushTyping();
    void FlushKey();
    std::string SelectorFor(Node* node, Vec2 screen) const;
    std::string PointText(Vec2 screen) const;
    std::int64_t Frame() const;

    World& world_;
    std::vector<std::string> lines_;
    std::int64_t cursor_ = 0;  // the frame the replay has reached after the lines so far
    bool down_ = false;
    int id_ = 0;
    Vec2 downAt_;
    Vec2 lastAt_;
    std::int64_t downFrame_ = 0;
    bool dragging_ = false;
    std::string pressSelector_;
    Vec2 pressCentre_;
    std::string typed_;
    std::string typedSelector_;
    std::int64_t typedFrame_ = 0;
    std::int64_t quitFrame_ = -1;  // the frame in which the game itself quit
    bool typedPrivate_ = false;    // the field's text is kept out of the script
    bool keyDown_ = false;         // a key pressed and not yet written
    Key key_ = Key::Other;
    KeyModifiers keyModifiers_ = KeyModifiers::None;
    std::int64_t keyFrame_ = 0;
    std::unique_ptr<std::ofstream> file_;
    std::string path_;
    bool writeFailed_ = false;
};

}  // namespace talvo
