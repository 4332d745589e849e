// The one event queue of the page and the loops that take from it. The page queues what
// happens (a click, a key, a tick, the close box); the innermost running loop waits for the
// next event without blocking the browser (the program's stack is put aside while it waits)
// and hands it to the core, as a message loop of the desktop does.
#include "ControlPeers.h"
#include "FormPeer.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "WidgetSet.h"

#include <algorithm>
#include <emscripten.h>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// clang-format off
EM_ASYNC_JS(void, vclWaitForEvent, (int* out), {
    const e = await VclPage.next();
    HEAP32[out >> 2] = e.kind;
    HEAP32[(out >> 2) + 1] = e.target;
    HEAP32[(out >> 2) + 2] = e.a;
    HEAP32[(out >> 2) + 3] = e.b;
});
EM_JS(void, vclWake, (), { VclPage.wake(); });
// clang-format on

namespace vcl {

namespace {

// What page.js queues, by kind.
enum class Kind { Click = 1, Key = 2, Close = 3, Activate = 4, Tick = 5, Sight = 6, BoxDone = 7 };

struct Event {
    int kind = 0;
    int target = 0;
    int a = 0;
    int b = 0;
};

class QueueLoop;
std::vector<QueueLoop*> running;

// The open error boxes, each with the loop that waits for it.
std::unordered_map<int, ws::LoopPeer*>& Boxes() {
    static std::unordered_map<int, ws::LoopPeer*> boxes;
    return boxes;
}

class PageTimer;
std::unordered_map<int, PageTimer*>& Timers() {
    static std::unordered_map<int, PageTimer*> timers;
    return timers;
}

class PageTimer : public ws::TimerPeer {
public:
    explicit PageTimer(std::function<void()> tick) : tick_(std::move(tick)) {
        Timers()[id_] = this;
    }
    ~PageTimer() override {
        Stop();
        Timers().erase(id_);
    }
    void Start(int milliseconds) override {
        interval_ = milliseconds;
        web::page::StartTimer(id_, milliseconds);
    }
    void Stop() override { web::page::StopTimer(id_); }
    int Interval() const override { return interval_; }

    void Ticked() const {
        // A copy: the tick may stop or destroy the timer.
        const std::function<void()> tick = tick_;
        tick();
    }

private:
    const int id_ = web::page::NewId();
    std::function<void()> tick_;
    int interval_ = 0;
};

std::optional<TKey> KeyOf(int key) {
    switch (key) {
    case 1:
        return TKey::Enter;
    case 2:
        return TKey::Escape;
    case 3:
        return TKey::Left;
    case 4:
        return TKey::Right;
    case 5:
        return TKey::Up;
    case 6:
        return TKey::Down;
    default:
        return std::nullopt;
    }
}

// A key the page passed on, pressed without Control, Alt or Meta: Enter and the arrows belong
// to a button first; Enter and Escape typed without Shift then to the window.
void HandleKey(web::Element& element, int key, int flags) {
    const std::optional<TKey> pressed = KeyOf(key);
    web::FormPeer* window = element.Window();
    if (!pressed || window == nullptr) {
        return;
    }
    const bool shift = (flags & 1) != 0;
    const bool repeat = (flags & 2) != 0;
    if (auto* button = dynamic_cast<web::ButtonPeer*>(&element);
        button != nullptr && pressed != TKey::Escape) {
        // Enter held down presses the button once; its repeats go nowhere, not on to the
        // window, which would press its default button.
        if (pressed == TKey::Enter && repeat) {
            return;
        }
        if (button->Button().KeyDown(*pressed)) {
            return;
        }
    }
    if ((pressed == TKey::Enter || pressed == TKey::Escape) && !shift) {
        window->Form().DialogKey(*pressed);
    }
}

void Dispatch(const Event& event) {
    switch (static_cast<Kind>(event.kind)) {
    case Kind::Click:
        if (auto* button = dynamic_cast<web::ButtonPeer*>(web::Element::Of(event.target))) {
            button->Button().Click();
        }
        break;
    case Kind::Key:
        // Enter or Escape in an error box is its OK.
        if (const auto box = Boxes().find(event.target);
            box != Boxes().end() && (event.a == 1 || event.a == 2)) {
            box->second->Quit();
        } else if (web::Element* element = web::Element::Of(event.target)) {
            HandleKey(*element, event.a, event.b);
        }
        break;
    case Kind::Close:
        if (auto* form = dynamic_cast<web::FormPeer*>(web::Element::Of(event.target))) {
            form->CloseRequested();
        } else if (const auto box = Boxes().find(event.target); box != Boxes().end()) {
            box->second->Quit();
        }
        break;
    case Kind::Activate:
        if (auto* form = dynamic_cast<web::FormPeer*>(web::Element::Of(event.target))) {
            form->Activated();
        }
        break;
    case Kind::Tick:
        if (const auto timer = Timers().find(event.target); timer != Timers().end()) {
            timer->second->Ticked();
        }
        break;
    case Kind::Sight: {
        // A copy: a timer catching up may close a window.
        const std::vector<web::FormPeer*> forms = web::FormPeer::All();
        for (web::FormPeer* form : forms) {
            if (std::find(web::FormPeer::All().begin(), web::FormPeer::All().end(), form) !=
                web::FormPeer::All().end()) {
                form->PageInSight(event.a != 0);
            }
        }
        break;
    }
    case Kind::BoxDone:
        if (const auto box = Boxes().find(event.target); box != Boxes().end()) {
            box->second->Quit();
        }
        break;
    }
}

class QueueLoop : public ws::LoopPeer {
public:
    void Run() override {
        quit_ = false;
        running.push_back(this);
        struct Pop {
            QueueLoop* loop;
            ~Pop() { std::erase(running, loop); }
        } pop{this};
        while (!quit_) {
            Event event;
            vclWaitForEvent(&event.kind);
            Dispatch(event);
        }
    }

    void Quit() override {
        quit_ = true;
        // Wakes the loop, should it be waiting.
        vclWake();
    }

private:
    bool quit_ = false;
};

static_assert(sizeof(Event) == 4 * sizeof(int), "the page writes four numbers");

} // namespace

std::unique_ptr<ws::LoopPeer> ws::MakeLoopPeer() {
    return std::make_unique<QueueLoop>();
}

std::unique_ptr<ws::TimerPeer> ws::MakeTimerPeer(std::function<void()> tick) {
    return std::make_unique<PageTimer>(std::move(tick));
}

void ws::QuitAllLoops() {
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        (*it)->Quit();
    }
    for (const auto& [id, loop] : Boxes()) {
        loop->Quit();
    }
}

void ws::ShowMessageBox(const std::string& caption, const std::string& text, FormPeer* owner) {
    const int id = web::page::NewId();
    const std::unique_ptr<LoopPeer> loop = MakeLoopPeer();
    Boxes()[id] = loop.get();
    web::page::ShowBox(id, caption, text);
    loop->Run();
    Boxes().erase(id);
    web::page::Destroy(id);
    if (owner != nullptr && owner->IsShown()) {
        owner->Activate();
    }
}

} // namespace vcl
