// The seam between the library's core and a toolkit: everything the core asks of a widget set.
//
// The core (the classes in this folder) keeps the rules the game rests on; a widget set carries
// them out on one toolkit. Each widget set lives in a folder of its own and defines every
// function declared here and a class for every peer; the build links exactly one. The core holds
// the peers through these abstract classes and never sees a toolkit type; a peer that has
// something to report (a click, an activation, a key, a tick) calls the core object it was made
// for.
#pragma once

#include "Controls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Graphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class TButton;
class TEdit;
class TLabel;
} // namespace vcl

namespace vcl::ws {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Extent {
    int width = 0;
    int height = 0;
};

// The toolkit's window or control behind one of the library's controls.
class ControlPeer {
public:
    ControlPeer() = default;
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;
    virtual ~ControlPeer() = default;

    // Place and size, relative to the parent (to the screen for a window).
    virtual Rect Bounds() const = 0;
    virtual void SetBounds(const Rect& bounds) = 0;
    // For controls on a window; a window is shown and hidden through its FormPeer.
    virtual void SetVisible(bool visible) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetFont(const TFont& font) = 0;
    // The background and the colour of the text.
    virtual void SetColors(TColor background, TColor text) = 0;

    virtual std::string AccessibleName() const = 0;
    virtual void SetAccessibleName(const std::string& name) = 0;
    virtual std::string AccessibleDescription() const = 0;
    virtual void SetAccessibleDescription(const std::string& description) = 0;

    // Whether Tab stops at the control; a control without a tab stop still takes a click.
    virtual void SetTabStop(bool tabStop) = 0;
    // Enabled, shown within its window and able to take the focus.
    virtual bool CanFocus() const = 0;
    virtual bool Focused() const = 0;
    // `byKeyboard`: the player moved there with Tab or an arrow key, and an edit box then
    // selects its text.
    virtual void SetFocus(bool byKeyboard) = 0;
};

// A top-level window. It reports to its form: Activated() when the toolkit makes it the active
// window (not while it is minimised; also when it is restored while active), Close() for the
// window system's close request, KeyPressed() for every press of a key the library knows (TKey)
// on the window or a control of it, before the control sees it, and ShownOnScreen() when it comes
// into sight or goes out of it (shown, restored, hidden or minimised), before anything of it is
// painted. The form decides what a key means; the widget set hands on to the toolkit the keys
// the form leaves, and no others.
class FormPeer : public ControlPeer {
public:
    enum class Frame {
        // Sizeable, with every button of the title bar.
        Normal,
        // A title bar with a close box only, a window of its own that task bars list.
        FixedMain,
        // The same, as a dialog of the main window, without an entry of its own.
        Dialog,
        // No frame at all.
        None,
    };
    virtual void SetCaption(const std::string& caption) = 0;
    // `fixedSize`: the player cannot resize the window; it keeps the size it has now.
    virtual void SetFrame(Frame frame, bool fixedSize) = 0;
    virtual void SetIcon(const TPicture& icon) = 0;
    // Centres the window, frame and all, on its screen.
    virtual void CentreOnScreen() = 0;

    // Shows the window in that state, above `owner` when given (the main window of a dialog).
    virtual void Show(TWindowState state, FormPeer* owner) = 0;
    // Puts a shown window in that state.
    virtual void SetState(TWindowState state) = 0;
    virtual void Hide() = 0;
    // Shown, minimised or not.
    virtual bool IsShown() const = 0;
    // Shown and not minimised.
    virtual bool IsOnScreen() const = 0;
    // Brings the window above the program's others.
    virtual void Raise() = 0;
    // Asks for the window to be the active one.
    virtual void Activate() = 0;
    // While modal, the program's other windows take no input.
    virtual void SetModal(bool modal) = 0;

    // The order of the controls; the first takes the focus when the window first becomes
    // active.
    virtual void SetTabOrder(const std::vector<ControlPeer*>& order) = 0;
    // The control that has, or last had, the focus in this window, if it is one of the
    // library's.
    virtual TWinControl* FocusedControl() const = 0;
};

// A push button. It calls TButton::Click when clicked or pressed with Space. It is drawn with the
// default button's frame while TButton::DrawsAsDefault says so, and asks again whenever the focus
// moves among its window's controls, and at DefaultChanged.
class ButtonPeer : public ControlPeer {
public:
    virtual void SetText(const std::string& text) = 0;
    // The button became, or stopped being, its window's default button.
    virtual void DefaultChanged() = 0;
};

// A single-line edit box.
class EditPeer : public ControlPeer {
public:
    virtual std::string Text() const = 0;
    // Shows a text other than the one shown: the core never sets the same text again.
    virtual void SetText(const std::string& text) = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual std::string SelectedText() const = 0;
    virtual void SelectAll() = 0;
    // The height of a line of text in the box's font.
    virtual int LineHeight() const = 0;
};

// A line of text.
class LabelPeer : public ControlPeer {
public:
    virtual void SetText(const std::string& text) = 0;
    // The size the text takes in the label's font.
    virtual Extent TextExtent() const = 0;
};

// Shows a picture at its top-left corner, unscaled.
class ImagePeer : public ControlPeer {
public:
    virtual void SetPicture(const TPicture& picture) = 0;
};

// A frame or line in the shadow and highlight colours, drawn as BevelLines describes it.
class BevelPeer : public ControlPeer {
public:
    virtual void SetLook(TBevelShape shape, TBevelStyle style) = 0;
};

// One line of a bevel: a rectangle one pixel thick, from the bevel's top-left corner.
struct BevelLine {
    Rect place;
    // clBtnShadow or clBtnHighlight.
    TColor colour;
};
// The lines of a bevel of that look in a box of that size, in the order they are drawn: a later
// line is drawn over an earlier one. Kept by the core; every widget set draws them as they are.
std::vector<BevelLine> BevelLines(TBevelShape shape, TBevelStyle style, int width, int height);

// A precise system timer; calls its tick function from the event loop.
class TimerPeer {
public:
    TimerPeer() = default;
    TimerPeer(const TimerPeer&) = delete;
    TimerPeer& operator=(const TimerPeer&) = delete;
    virtual ~TimerPeer() = default;

    // (Re)starts the timer to tick every `milliseconds`.
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    // The interval it was last started with.
    virtual int Interval() const = 0;
};

// An event loop, run until it is quit, by its owner or because the run ends. The core keeps the
// loops running one inside another, so that the end of the run quits them all (QuitAllLoops); a
// widget set runs and quits one.
class LoopPeer {
public:
    LoopPeer() = default;
    LoopPeer(const LoopPeer&) = delete;
    LoopPeer& operator=(const LoopPeer&) = delete;
    virtual ~LoopPeer() = default;

    // Runs the loop until it is quit, among the running loops meanwhile. Kept by the core.
    void Run();
    // Quits the loop; it may be waiting for an event, or running a loop inside it.
    virtual void Quit() = 0;

protected:
    // The toolkit's loop itself, until Quit.
    virtual void RunUntilQuit() = 0;
};

// The decoded pixels of a picture, defined by the widget set; a picture holds them as
// TPicture::Image().
struct Image;

struct DecodedPicture {
    std::shared_ptr<const Image> image;
    int width = 0;
    int height = 0;
    // Why the picture could not be decoded, when `image` is empty.
    std::string error;
};

struct Resource {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    // The bytes, or what went wrong.
    std::string bytesOrError;
};

// The toolkit, up for the length of a run.
class Toolkit {
public:
    Toolkit() = default;
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;
    virtual ~Toolkit() = default;

    // From now on the end of the session (log-off, shut-down, a signal to end) calls `end` from
    // the event loop.
    virtual void WatchSessionEnd(std::function<void()> end) = 0;
    // The exit code for the process once the windows are gone; on a toolkit whose own teardown
    // can hang, the process ends here with it instead.
    virtual int Finish(int exitCode) = 0;
};

// The path of the running executable; `given` (the program's first argument) if the system
// cannot tell.
std::string ExecutablePath(const char* given);
// Names the desktop entry the program's windows belong to, before the toolkit starts; empty when
// there is none.
void SetDesktopEntry(const std::string& id);
// Brings up the toolkit for a program so named, with its look and its faces. The command line
// is not handed over: it changes nothing. Ends the process with one line on stderr when there is
// no display to show windows on.
std::unique_ptr<Toolkit> StartToolkit(const char* programName, const std::string& title);

// --- Making peers. Each is made for one control, which owns it and destroys it after the
// controls on it. The control is not yet fully made when its peer is: the peer may keep a
// reference to it, but calls it only later, from the event loop. ---
std::unique_ptr<FormPeer> MakeFormPeer(TForm& form);
std::unique_ptr<ButtonPeer> MakeButtonPeer(TButton& button, ControlPeer* parent);
std::unique_ptr<EditPeer> MakeEditPeer(TEdit& edit, ControlPeer* parent);
std::unique_ptr<LabelPeer> MakeLabelPeer(TLabel& label, ControlPeer* parent);
std::unique_ptr<ImagePeer> MakeImagePeer(TImage& image, ControlPeer* parent);
std::unique_ptr<BevelPeer> MakeBevelPeer(TBevel& bevel, ControlPeer* parent);
std::unique_ptr<TimerPeer> MakeTimerPeer(std::function<void()> tick);
std::unique_ptr<LoopPeer> MakeLoopPeer();

// Quits every running loop, the innermost first; loops started later run as usual. Kept by the
// core.
void QuitAllLoops();

// How the launcher asked the program's main window to be shown (a shortcut set to start
// minimised or maximised); normal where the platform passes no such request.
TWindowState LaunchShowRequest();

// The program's name as docks, switchers and task bars show it.
void SetApplicationTitle(const std::string& title);
// The icon of every window without one of its own; an empty picture clears it.
void SetApplicationIcon(const TPicture& icon);

// An error box over `owner` (or over nothing), as a loop: running it shows the box and keeps the
// player until it is closed; quitting it closes the box.
std::unique_ptr<LoopPeer> MakeMessageBox(const std::string& caption, const std::string& text,
                                         FormPeer* owner);

// Text in lower case, as the platform's own rules have it.
std::string LowerCase(std::string_view text);
// The characters that separate the folders of a path on the platform.
std::string_view PathSeparators();

// A file the program carries inside itself (a window description, a picture), by its name.
Resource ReadResource(std::string_view name);

// Decodes a bitmap or icon file (`format` "bmp" or "ico"), or any picture the toolkit knows when
// `format` is empty. Refuses one larger than `maxSide` pixels a side before reading its pixels
// where the toolkit can tell; the core checks the size again afterwards.
DecodedPicture DecodePicture(std::string_view bytes, const char* format, int maxSide);

// --- Kept by the core for a widget set whose toolkit reads no bitmaps or icons of its own. ---

// Plain pixels, as a toolkit without a reader draws them.
struct Pixels {
    int width = 0;
    int height = 0;
    // Blue, green, red and alpha of each pixel, rows top first: a 32-bit DIB as GDI takes it.
    std::vector<std::uint8_t> bgra;
    // Some pixel is not fully opaque (the transparent parts of an icon).
    bool translucent = false;
};

struct DecodedPixels {
    Pixels pixels;
    // Larger than allowed: `pixels` then holds only the size, and `error` is empty.
    bool tooLarge = false;
    // Why the file could not be read; empty when it was, or when it is too large.
    std::string error;
};

// A .bmp file: uncompressed at 1, 4, 8, 24 or 32 bits a pixel, or with colour masks at 16 or 32.
DecodedPixels DecodeBitmapFile(std::string_view file, int maxSide);

// A .ico file: the 32 x 32 image with the most colours, or else the largest.
DecodedPixels DecodeIconFile(std::string_view file, int maxSide);

// DecodePicture for such a widget set: a bitmap ("bmp") or icon ("ico") read by the core's
// reader, its pixels handed to `make`, which turns them into the widget set's Image.
DecodedPicture
DecodeWithCoreReader(std::string_view bytes, const char* format, int maxSide,
                     const std::function<std::shared_ptr<const Image>(Pixels&&)>& make);

} // namespace vcl::ws
