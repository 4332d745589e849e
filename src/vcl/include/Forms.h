// Windows and the application object that creates them, runs them and ends the run.
#pragma once

#include "Controls.h"
#include "SysUtils.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TTimer;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition { poDesigned, poDefault, poScreenCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;
    std::string_view ClassName() const override { return "TForm"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);

    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int value);
    void SetClientHeight(int value);

    const TPicture& Icon() const { return icon_; }
    void SetIcon(const TPicture& icon);

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;

    // Shows the window and makes it the active one.
    void Show();
    void Hide();
    void SetVisible(bool value) override;
    // Closing the main window ends the run; closing a modal one ends its showing with
    // mrCancel; any other window is only hidden.
    void Close();

    // Shows the window modally: the other windows take no input until it has a modal result,
    // which is returned. The form that was focused before is focused again afterwards,
    // without a fresh activation.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int value);
    bool Modal() const { return modalLoop_ != nullptr; }

    void ReadProperty(TReader& reader, const FormProperty& property) override;
    void Loaded() override;

protected:
    void ColorChanged() override;

public:
    // For the library: the window has become the application's focused form.
    void Activated();
    // For the library: a key pressed in the window, on `focused` (null when no control of the
    // window has the focus), with `shift` held; `repeat` while it is held down. Does what the key
    // means here and says whether it is used up; what it leaves (Space, typing, the arrows in an
    // edit box, any key with Control, Alt or Meta) goes on to the toolkit.
    bool KeyPressed(TWinControl* focused, TKey key, TShiftState shift, bool repeat);
    // For the library: moves the focus from a control to the next one in the tab order that can
    // take it, or to the one before, round the end of the order and back to the control itself
    // when no other can take it. From outside the order it starts at its beginning, going
    // forward, or at its end.
    void SelectNext(TWinControl* from, bool forward);
    // For the library: the window came into sight, or went out of it (hidden or minimised).
    void ShownOnScreen(bool onScreen);
    // For the library: the window is a dialog of the main window, not a window of its own.
    bool IsDialogWindow() const;
    // For the library: what a screen reader is told of the window as it opens, besides its
    // caption. Its own accessible description; failing that, for a dialog, the texts its labels
    // show, in reading order (top to bottom, then left to right) and joined by ". ", since a
    // screen reader reads no labels inside a dialog that opens. A label counts whether or not the
    // window is on the screen yet, unless it is hidden or lies wholly outside the client area.
    std::string SpokenDescription() const;

private:
    friend class TTimer;
    // Enter and Escape typed bare: the default or the cancel button.
    bool DialogKey(TKey key);
    void ApplyBorder();
    void PlaceForFirstShowing();
    std::vector<TWinControl*> TabOrderList() const;

    std::string caption_;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TPosition position_ = TPosition::poDesigned;
    TWindowState windowState_ = TWindowState::wsNormal;
    TPicture icon_;
    bool placed_ = false;
    int modalResult_ = mrNone;
    struct ModalLoop;
    ModalLoop* modalLoop_ = nullptr;
    // The timers on this window, which sleep while it is out of sight.
    std::vector<TTimer*> timers_;
};

class TApplication : public TComponent {
public:
    // Brings up the toolkit, named by the title drawn from the executable's path.
    explicit TApplication(const std::string& executablePath);
    ~TApplication() override;
    std::string_view ClassName() const override { return "TApplication"; }

    void Initialize() {}

    // Creates a window of the given class into its variable. The first window created is the
    // main window. If the window cannot be built the variable stays empty and the error passes on.
    template <class Form>
    void CreateForm(Form*& reference) {
        reference = nullptr;
        auto* form = new Form(this);
        forms_.push_back(form);
        if (mainForm_ == nullptr) {
            mainForm_ = form;
        }
        reference = form;
    }

    TForm* MainForm() const { return mainForm_; }
    const std::vector<TForm*>& Forms() const { return forms_; }

    // Shows the main window as the launcher asked and runs until the run is ended.
    void Run();
    // Ends the run: every loop, modal ones included, stops.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // How the launcher asked the main window to be shown, taken from the platform when the
    // application is made (Linux passes no such request: normal); tests may set it before Run.
    TWindowState ShowRequest = TWindowState::wsNormal;

    const std::string& Title() const { return title_; }

    // The icon of every window without one of its own, and of the program's message boxes.
    const TPicture& Icon() const { return icon_; }
    void SetIcon(const TPicture& icon);

    // Reports an error raised inside an event handler: to OnException if set, else in a
    // message box captioned with the title.
    void HandleException(TObject* sender, const std::exception& error);
    std::function<void(TObject* Sender, const std::exception& error)> OnException;

    // Shows a message in a box captioned with the title and waits for the player.
    void ShowMessageBox(const std::string& message);

    // The form the player is in: the window that last became active while visible and not
    // covered by a modal window; none once it is hidden.
    TForm* FocusedForm() const { return focusedForm_; }
    void SetFocusedForm(TForm* form) { focusedForm_ = form; }

    // Destroys every window, the last created first.
    void DestroyForms();

private:
    friend class TForm;
    void FormDestroyed(TForm* form);

    std::string title_;
    TPicture icon_;
    TForm* mainForm_ = nullptr;
    TForm* focusedForm_ = nullptr;
    // The windows being shown modally, the innermost last.
    std::vector<TForm*> modalForms_;
    std::vector<TForm*> forms_;
    bool terminated_ = false;
    bool reportingError_ = false;
    std::vector<std::string> pendingErrors_;
};

// The one application object, there from before the start code runs until after the run.
extern TApplication* Application;

// The title of the application: the executable's file name up to its first full stop, every
// character after the first in lower case.
std::string TitleFromPath(std::string_view executablePath);

} // namespace vcl
