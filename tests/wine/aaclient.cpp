// An Active Accessibility client, as a screen reader on Windows is one: it starts the game, finds
// its windows and reads every control through IAccessible alone, plays a whole puzzle by the
// controls' default actions, and checks what it hears on the way, the events that tell it of
// changes among it. A name, role, state, value or description other than the game gives, or an
// event that does not come, fails the run, naming what was expected and what was heard.
//
// Usage: aaclient.exe TESSOLVANE.exe
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <ole2.h>
#include <oleacc.h>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Each wait ends at the latest this long after it started: Wine on a busy machine is slow, but
// never this slow for one click.
constexpr ULONGLONG kDeadlineMilliseconds = 20'000;

struct Failure {
    std::wstring what;
};

[[noreturn]] void Fail(const std::wstring& what) {
    throw Failure{what};
}

// A reference to a COM object, released when it goes.
template <class T>
class Com {
public:
    Com() = default;
    explicit Com(T* object) : object_(object) {}
    Com(const Com& other) : object_(other.object_) {
        if (object_ != nullptr) {
            object_->AddRef();
        }
    }
    Com& operator=(Com other) {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Com() {
        if (object_ != nullptr) {
            object_->Release();
        }
    }
    T* operator->() const { return object_; }
    T* get() const { return object_; }
    T** Receive() { return &object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

VARIANT Id(LONG number) {
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = number;
    return variant;
}

std::wstring Taken(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return taken;
}

std::wstring RoleName(LONG role) {
    wchar_t text[128] = {};
    GetRoleTextW(static_cast<DWORD>(role), text, 128);
    return std::to_wstring(role) + L" (" + text + L")";
}

// One thing the client can point at: an object, or a simple child of one by its id.
struct Element {
    Com<IAccessible> object;
    LONG child = CHILDID_SELF;
    // What it was found as, for the messages.
    std::wstring label;

    std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                      const wchar_t* what) const {
        BSTR text = nullptr;
        const HRESULT result = (object.get()->*get)(Id(child), &text);
        if (FAILED(result)) {
            Fail(label + L": reading its " + what + L" failed with " + std::to_wstring(result));
        }
        return Taken(text);
    }
    // A text the element may not have at all, for the log: empty then.
    std::wstring Told(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
        BSTR text = nullptr;
        return SUCCEEDED((object.get()->*get)(Id(child), &text)) ? Taken(text) : L"";
    }
    std::wstring Name() const { return Text(&IAccessible::get_accName, L"name"); }
    std::wstring Value() const { return Text(&IAccessible::get_accValue, L"value"); }
    std::wstring Description() const {
        return Text(&IAccessible::get_accDescription, L"description");
    }
    // What UI Automation, and Narrator with it, reads in place of the description.
    std::wstring Help() const { return Text(&IAccessible::get_accHelp, L"help"); }
    std::wstring DefaultAction() const {
        return Text(&IAccessible::get_accDefaultAction, L"default action");
    }
    LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*),
                const wchar_t* what) const {
        VARIANT number;
        VariantInit(&number);
        const HRESULT result = (object.get()->*get)(Id(child), &number);
        if (FAILED(result) || number.vt != VT_I4) {
            Fail(label + L": reading its " + what + L" failed with " + std::to_wstring(result));
        }
        return number.lVal;
    }
    LONG Role() const { return Number(&IAccessible::get_accRole, L"role"); }
    LONG State() const { return Number(&IAccessible::get_accState, L"state"); }
    void DoDefaultAction() const {
        const HRESULT result = object->accDoDefaultAction(Id(child));
        if (result != S_OK) {
            Fail(label + L": its default action failed with " + std::to_wstring(result));
        }
    }
    // The window of an element that is an object of its own.
    HWND Window() const {
        HWND window = nullptr;
        if (child != CHILDID_SELF || FAILED(WindowFromAccessibleObject(object.get(), &window)) ||
            window == nullptr) {
            Fail(label + L": it tells no window of its own");
        }
        return window;
    }
};

// --- What the client hears: the game's events, delivered to this thread as messages ---

struct Heard {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
std::vector<Heard> heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (event != EVENT_OBJECT_LOCATIONCHANGE) {
        heard.push_back({event, window, object, child});
    }
}

// Whether an event about the client area of `window` (or its simple child) came since `since`.
bool HeardSince(size_t since, DWORD event, HWND window, LONG child = CHILDID_SELF) {
    for (size_t i = since; i < heard.size(); ++i) {
        const Heard& h = heard[i];
        if (h.event == event && h.window == window && h.object == OBJID_CLIENT &&
            h.child == child) {
            return true;
        }
    }
    return false;
}

// Waits, handling the messages that bring events, until `done` holds; fails naming `what` at the
// deadline. Events wake it; it also looks again every tenth of a second, for what the game shows
// without an event.
void WaitFor(const std::wstring& what, const std::function<bool()>& done, HANDLE object = nullptr) {
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMilliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        if (done()) {
            return;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            Fail(L"waited in vain for " + what);
        }
        MsgWaitForMultipleObjects(object != nullptr ? 1 : 0, &object, FALSE,
                                  static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 100)),
                                  QS_ALLINPUT);
    }
}

// --- Checks ---

void Expect(const Element& element, const wchar_t* what, const std::wstring& heard,
            const std::wstring& expected) {
    if (heard != expected) {
        Fail(element.label + L": its " + what + L" is '" + heard + L"', expected '" + expected +
             L"'");
    }
}

void ExpectRole(const Element& element, LONG role) {
    const LONG heard = element.Role();
    if (heard != role) {
        Fail(element.label + L": its role is " + RoleName(heard) + L", expected " + RoleName(role));
    }
}

// The state has every flag of `set` and none of `clear`.
void ExpectState(const Element& element, LONG set, LONG clear = 0) {
    const LONG state = element.State();
    if ((state & set) != set || (state & clear) != 0) {
        wchar_t text[160];
        std::swprintf(text, 160, L": its state is 0x%lx, expected the flags 0x%lx and not 0x%lx",
                      state, set, clear);
        Fail(element.label + text);
    }
}

// --- Finding the game's windows and their controls ---

struct Found {
    DWORD process;
    std::wstring name;
    LONG role;
    std::optional<Element> element;
};

BOOL CALLBACK LookAt(HWND window, LPARAM lParam) {
    auto& found = *reinterpret_cast<Found*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found.process || !IsWindowVisible(window)) {
        return TRUE;
    }
    Element element{{}, CHILDID_SELF, L"window '" + found.name + L"'"};
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(element.object.Receive()))) ||
        !element.object) {
        return TRUE;
    }
    BSTR name = nullptr;
    VARIANT role;
    VariantInit(&role);
    if (element.object->get_accName(Id(CHILDID_SELF), &name) == S_OK && Taken(name) == found.name &&
        SUCCEEDED(element.object->get_accRole(Id(CHILDID_SELF), &role)) && role.vt == VT_I4 &&
        role.lVal == found.role) {
        found.element = element;
        return FALSE;
    }
    return TRUE;
}

// The shown window of the game whose client area has that name and role.
std::optional<Element> WindowNamed(DWORD process, const std::wstring& name, LONG role) {
    Found found{process, name, role, std::nullopt};
    EnumWindows(LookAt, reinterpret_cast<LPARAM>(&found));
    return found.element;
}

Element WaitForWindow(DWORD process, const std::wstring& name, LONG role) {
    std::optional<Element> window;
    WaitFor(L"a window '" + name + L"' of role " + RoleName(role),
            [&] { return (window = WindowNamed(process, name, role)).has_value(); });
    std::wprintf(L"found the window '%ls', role %ls\n", name.c_str(), RoleName(role).c_str());
    return *window;
}

// A window's children by their names, and those without a name in a list of their own.
struct Children {
    std::map<std::wstring, Element> named;
    std::vector<Element> nameless;

    const Element& operator[](const std::wstring& name) const {
        const auto found = named.find(name);
        if (found == named.end()) {
            Fail(L"no control named '" + name + L"'");
        }
        return found->second;
    }
};

Children ChildrenOf(const Element& window) {
    LONG count = 0;
    if (FAILED(window.object->get_accChildCount(&count)) || count <= 0) {
        Fail(window.label + L": it tells of no children");
    }
    std::vector<VARIANT> listed(static_cast<size_t>(count));
    LONG obtained = 0;
    if (FAILED(AccessibleChildren(window.object.get(), 0, count, listed.data(), &obtained)) ||
        obtained != count) {
        Fail(window.label + L": AccessibleChildren gave " + std::to_wstring(obtained) + L" of " +
             std::to_wstring(count) + L" children");
    }
    Children children;
    for (VARIANT& item : listed) {
        Element child;
        if (item.vt == VT_DISPATCH) {
            item.pdispVal->QueryInterface(__uuidof(IAccessible),
                                          reinterpret_cast<void**>(child.object.Receive()));
        } else if (item.vt == VT_I4) {
            child.object = window.object;
            child.child = item.lVal;
        }
        VariantClear(&item);
        if (!child.object) {
            Fail(window.label + L": one of its children is no accessible object");
        }
        child.label = L"a nameless child of " + window.label;
        const std::wstring name = child.Name();
        if (name.empty()) {
            children.nameless.push_back(child);
            continue;
        }
        child.label = L"'" + name + L"' on " + window.label;
        std::wprintf(L"  '%ls': role %ls, state 0x%lx, value '%ls', description '%ls'\n",
                     name.c_str(), RoleName(child.Role()).c_str(), child.State(),
                     child.Told(&IAccessible::get_accValue).c_str(),
                     child.Told(&IAccessible::get_accDescription).c_str());
        children.named.emplace(name, child);
    }
    return children;
}

// --- The game's windows, as the player meets them ---

// A dialog: its role, name and description, the texts and pictures on it, and its OK button,
// which closes it.
void ReadDialog(DWORD process, const std::wstring& caption, const std::wstring& said,
                const std::vector<std::wstring>& labels,
                const std::vector<std::wstring>& pictures) {
    const Element dialog = WaitForWindow(process, caption, ROLE_SYSTEM_DIALOG);
    std::wprintf(L"  its description: '%ls'\n", dialog.Description().c_str());
    Expect(dialog, L"description", dialog.Description(), said);
    const Children children = ChildrenOf(dialog);
    for (const std::wstring& label : labels) {
        ExpectRole(children[label], ROLE_SYSTEM_STATICTEXT);
        ExpectState(children[label], STATE_SYSTEM_READONLY, STATE_SYSTEM_INVISIBLE);
    }
    for (const std::wstring& picture : pictures) {
        ExpectRole(children[picture], ROLE_SYSTEM_GRAPHIC);
        ExpectState(children[picture], 0, STATE_SYSTEM_INVISIBLE);
    }
    const Element& ok = children[L"OK"];
    ExpectRole(ok, ROLE_SYSTEM_PUSHBUTTON);
    Expect(ok, L"default action", ok.DefaultAction(), L"Press");
    // The focused button is drawn as the default one.
    WaitFor(L"the focus on OK of '" + caption + L"'",
            [&] { return (ok.State() & STATE_SYSTEM_FOCUSED) != 0; });
    ExpectState(ok, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_DEFAULT);
    const HWND window = dialog.Window();
    ok.DoDefaultAction();
    WaitFor(L"'" + caption + L"' to close", [&] { return !IsWindowVisible(window); });
    std::wprintf(L"closed '%ls' with its OK button\n", caption.c_str());
}

std::wstring Cell(int column, int row) {
    return L"Cell, column " + std::to_wstring(column) + L" row " + std::to_wstring(row);
}

std::wstring StepButton(bool up, int column, int row) {
    return (up ? L"Up, column " : L"Down, column ") + std::to_wstring(column) + L" row " +
           std::to_wstring(row);
}

constexpr std::array<int, 8> kPrimes = {2, 3, 5, 7, 11, 13, 17, 19};

using Grid = std::array<std::array<int, 3>, 3>;

// A grid of primes whose row and column products are the targets, rows first.
std::optional<Grid> Solve(const std::array<int, 3>& rows, const std::array<int, 3>& columns) {
    std::array<std::vector<std::array<int, 3>>, 3> choices;
    for (size_t r = 0; r < 3; ++r) {
        for (int a : kPrimes) {
            for (int b : kPrimes) {
                for (int c : kPrimes) {
                    if (a * b * c == rows[r]) {
                        choices[r].push_back({a, b, c});
                    }
                }
            }
        }
    }
    for (const auto& first : choices[0]) {
        for (const auto& second : choices[1]) {
            for (const auto& third : choices[2]) {
                bool meets = true;
                for (size_t c = 0; c < 3; ++c) {
                    meets = meets && first[c] * second[c] * third[c] == columns[c];
                }
                if (meets) {
                    return Grid{first, second, third};
                }
            }
        }
    }
    return std::nullopt;
}

int Parsed(const Element& element) {
    const std::wstring value = element.Value();
    try {
        return std::stoi(value);
    } catch (const std::exception&) {
        Fail(element.label + L": its value '" + value + L"' is no number");
    }
}

class Board {
public:
    explicit Board(const Element& board) : board_(board), controls_(ChildrenOf(board)) {}

    const Element& operator[](const std::wstring& name) const { return controls_[name]; }
    HWND Window() const { return board_.Window(); }
    const Element& Self() const { return board_; }

    // Every control as the game describes it, before a puzzle is drawn.
    void ReadAtStart() const {
        for (int row = 1; row <= 3; ++row) {
            for (int column = 1; column <= 3; ++column) {
                ExpectField(Cell(column, row), L"2");
                for (bool up : {true, false}) {
                    const Element& button = (*this)[StepButton(up, column, row)];
                    ExpectRole(button, ROLE_SYSTEM_PUSHBUTTON);
                    ExpectState(button, STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_INVISIBLE);
                    Expect(button, L"default action", button.DefaultAction(), L"Press");
                }
            }
            const std::wstring n = std::to_wstring(row);
            ExpectField(L"Row " + n + L" product", L"8");
            ExpectField(L"Column " + n + L" product", L"8");
            ExpectField(L"Target of row " + n, L"");
            ExpectField(L"Target of column " + n, L"");
        }
        for (const wchar_t* name : {L"New puzzle", L"About", L"Close"}) {
            ExpectRole((*this)[name], ROLE_SYSTEM_PUSHBUTTON);
            Expect((*this)[name], L"default action", (*this)[name].DefaultAction(), L"Press");
        }
        ExpectLamps(L"Lit", L"Dark");
    }

    void ExpectField(const std::wstring& name, const std::wstring& value) const {
        const Element& field = (*this)[name];
        ExpectRole(field, ROLE_SYSTEM_TEXT);
        ExpectState(field, STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_INVISIBLE);
        Expect(field, L"value", field.Value(), value);
    }

    void ExpectLamps(const std::wstring& green, const std::wstring& red) const {
        for (const auto& [name, said] : {std::pair{L"Green lamp", green}, {L"Red lamp", red}}) {
            const Element& lamp = (*this)[name];
            ExpectRole(lamp, ROLE_SYSTEM_GRAPHIC);
            ExpectState(lamp, 0, STATE_SYSTEM_INVISIBLE);
            Expect(lamp, L"description", lamp.Description(), said);
            Expect(lamp, L"help", lamp.Help(), said);
        }
    }

    // Presses "New puzzle" and reads the targets once they are all shown.
    std::pair<std::array<int, 3>, std::array<int, 3>> NewPuzzle() {
        const size_t since = heard.size();
        (*this)[L"New puzzle"].DoDefaultAction();
        std::array<int, 3> rows{};
        std::array<int, 3> columns{};
        for (int n = 1; n <= 3; ++n) {
            for (bool row : {true, false}) {
                const Element& target =
                    (*this)[(row ? L"Target of row " : L"Target of column ") + std::to_wstring(n)];
                const HWND window = target.Window();
                WaitFor(L"the value of " + target.label + L" to change",
                        [&] { return HeardSince(since, EVENT_OBJECT_VALUECHANGE, window); });
                (row ? rows : columns)[static_cast<size_t>(n) - 1] = Parsed(target);
            }
        }
        std::wprintf(L"new puzzle: rows %d %d %d, columns %d %d %d\n", rows[0], rows[1], rows[2],
                     columns[0], columns[1], columns[2]);
        rows_ = rows;
        columns_ = columns;
        for (auto& row : grid_) {
            row.fill(kPrimes.front());
        }
        WaitForLampDescriptions(since, L"Dark", L"Lit");
        return {rows, columns};
    }

    // Presses a step button and checks what the player hears: the focus on the button, the cell's
    // new value, and the button's new description, which says whether the grid is solved.
    void Step(bool up, int column, int row) {
        int& cellValue = grid_[static_cast<size_t>(row) - 1][static_cast<size_t>(column) - 1];
        const auto rung = std::find(kPrimes.begin(), kPrimes.end(), cellValue);
        cellValue = up ? *(rung + 1) : *(rung - 1);
        const Element& button = (*this)[StepButton(up, column, row)];
        const Element& cell = (*this)[Cell(column, row)];
        const HWND buttonWindow = button.Window();
        const HWND cellWindow = cell.Window();
        const bool focusMoves = (button.State() & STATE_SYSTEM_FOCUSED) == 0;
        const size_t since = heard.size();
        button.DoDefaultAction();
        WaitFor(L"the value of " + cell.label + L" to change",
                [&] { return HeardSince(since, EVENT_OBJECT_VALUECHANGE, cellWindow); });
        Expect(cell, L"value", cell.Value(), std::to_wstring(cellValue));
        if (focusMoves) {
            WaitFor(L"the focus to move to " + button.label,
                    [&] { return HeardSince(since, EVENT_OBJECT_FOCUS, buttonWindow); });
        }
        ExpectState(button, STATE_SYSTEM_FOCUSED);
        WaitFor(L"the description of " + button.label + L" to change",
                [&] { return HeardSince(since, EVENT_OBJECT_DESCRIPTIONCHANGE, buttonWindow); });
        std::wstring said = L"Cell holds " + std::to_wstring(cellValue);
        if (Solved()) {
            said += L"; the grid is solved";
        }
        Expect(button, L"description", button.Description(), said);
        Expect(button, L"help", button.Help(), said);
        std::wprintf(L"pressed '%ls': the cell holds %ls, the button says '%ls'\n",
                     StepButton(up, column, row).c_str(), cell.Value().c_str(), said.c_str());
    }

    bool Solved() const {
        for (size_t n = 0; n < 3; ++n) {
            if (grid_[n][0] * grid_[n][1] * grid_[n][2] != rows_[n] ||
                grid_[0][n] * grid_[1][n] * grid_[2][n] != columns_[n]) {
                return false;
            }
        }
        return true;
    }

    void WaitForLampDescriptions(size_t since, const std::wstring& green,
                                 const std::wstring& red) const {
        const HWND board = Window();
        for (const wchar_t* name : {L"Green lamp", L"Red lamp"}) {
            const Element& lamp = (*this)[name];
            WaitFor(L"the description of " + lamp.label + L" to change", [&] {
                return HeardSince(since, EVENT_OBJECT_DESCRIPTIONCHANGE, board, lamp.child);
            });
        }
        ExpectLamps(green, red);
    }

private:
    Element board_;
    Children controls_;
    // The grid as the client has set it, and the targets.
    Grid grid_{};
    std::array<int, 3> rows_{};
    std::array<int, 3> columns_{};
};

// The whole puzzle, solved by the step buttons alone; the first cell that can goes a step too far
// and back.
void Play(Board& board, const std::array<int, 3>& rows, const std::array<int, 3>& columns) {
    const std::optional<Grid> grid = Solve(rows, columns);
    if (!grid) {
        Fail(L"the targets have no grid of primes that meets them");
    }
    const size_t since = heard.size();
    bool overshot = false;
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 3; ++column) {
            const int wanted =
                (*grid)[static_cast<size_t>(row) - 1][static_cast<size_t>(column) - 1];
            for (auto rung = kPrimes.begin(); *rung != wanted; ++rung) {
                board.Step(true, column, row);
            }
            if (!overshot && wanted != kPrimes.back()) {
                overshot = true;
                board.Step(true, column, row);
                board.Step(false, column, row);
            }
        }
    }
    if (!board.Solved()) {
        Fail(L"the client's own grid does not meet the targets");
    }
    for (int n = 1; n <= 3; ++n) {
        board.ExpectField(L"Row " + std::to_wstring(n) + L" product",
                          std::to_wstring(rows[static_cast<size_t>(n) - 1]));
        board.ExpectField(L"Column " + std::to_wstring(n) + L" product",
                          std::to_wstring(columns[static_cast<size_t>(n) - 1]));
    }
    board.WaitForLampDescriptions(since, L"Lit", L"Dark");
    std::wprintf(L"solved: the green lamp is lit\n");
}

int Run(const std::wstring& game) {
    std::wstring command = L"\"" + game + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(game.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        Fail(L"cannot start " + game + L" (error " + std::to_wstring(GetLastError()) + L")");
    }
    CloseHandle(process.hThread);
    struct Ending {
        HANDLE process;
        ~Ending() {
            if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process, 1);
            }
            CloseHandle(process);
        }
    } ending{process.hProcess};
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Hear,
                                               process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) {
        Fail(L"cannot listen for the game's events");
    }

    // The start-up dialog opens as the board is first activated.
    ReadDialog(process.dwProcessId, L"press OK", L"Tessolvane. Tessolvane team. januari 2006",
               {L"Tessolvane", L"Tessolvane team", L"januari 2006"},
               {L"Animation: a cyan ball swinging left and right in a green frame"});

    Board board(WaitForWindow(process.dwProcessId, L"Tessolvane", ROLE_SYSTEM_CLIENT));
    board.ReadAtStart();
    // The board takes the focus back, on the control that had it.
    const Element& close = board[L"Close"];
    WaitFor(L"the focus back on 'Close' of the board",
            [&] { return (close.State() & STATE_SYSTEM_FOCUSED) != 0; });

    const auto [rows, columns] = board.NewPuzzle();
    Play(board, rows, columns);

    board[L"About"].DoDefaultAction();
    ReadDialog(process.dwProcessId, L"About", L"Tessolvane. tessolvane@example.org",
               {L"Tessolvane", L"tessolvane@example.org"}, {L"A cyan ball in a green frame"});

    close.DoDefaultAction();
    WaitFor(
        L"the game to end", [&] { return WaitForSingleObject(process.hProcess, 0) == 0; },
        process.hProcess);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    UnhookWinEvent(hook);
    if (code != 0) {
        Fail(L"the game ended with exit code " + std::to_wstring(code));
    }
    std::wprintf(L"the game ended with exit code 0\n");
    return 0;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fputs("usage: aaclient.exe TESSOLVANE.exe\n", stderr);
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 1;
    try {
        status = Run(argv[1]);
    } catch (const Failure& failure) {
        std::fwprintf(stderr, L"FAIL: %ls\n", failure.what.c_str());
    }
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
