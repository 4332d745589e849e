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
#include <string>
#include <unordered_map>
#include <utility>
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
enum class Kind {
    Click = 1,
    Key = 2,
    Close = 3,
    Activate = 4,
    Tick = 5,
    Sight = 6,
    BoxDone = 7,
    Wake = 8,
    Focus = 9,
};

struct Event {
    int kind = 0;
    int target = 0;
    int a = 0;
    int b = 0;
};

// The open error boxes, each with the loop that keeps it up.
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
    case 7:
        return TKey::Tab;
    default:
        return std::nullopt;
    }
}

// A key pressed on an element of a window, handed to its form, which decides what it means; the
// page then carries out its own action for a key the form leaves.
void KeyPressed(int target, int key, int flags) {
    web::Element* element = web::Element::Of(target);
    const std::optional<TKey> pressed = KeyOf(key);
    web::FormPeer* window = element != nullptr ? element->Window() : nullptr;
    if (!pressed || window == nullptr) {
        return;
    }
    TWinControl* focused =
        element != window ? dynamic_cast<TWinControl*>(&element->Control()) : nullptr;
    const TShiftState shift{(flags & 1) != 0, (flags & 4) != 0, (flags & 8) != 0,
                            (flags & 16) != 0};
    if (!window->Form().KeyPressed(focused, *pressed, shift, (flags & 2) != 0)) {
        web::page::KeyLeft(target, key, flags);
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
        KeyPressed(event.target, event.a, event.b);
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
    case Kind::Wake:
        break;
    case Kind::Focus:
        if (auto* form = dynamic_cast<web::FormPeer*>(web::Element::Of(event.target))) {
            web::ButtonPeer::FocusMoved(form);
        }
        break;
    }
}

class QueueLoop : public ws::LoopPeer {
public:
    void Quit() override {
        quit_ = true;
        // Wakes the loop, should it be waiting.
        vclWake();
    }

protected:
    void RunUntilQuit() override {
        quit_ = false;
        while (!quit_) {
            Event event;
            vclWaitForEvent(&event.kind);
            Dispatch(event);
        }
    }

private:
    bool quit_ = false;
};

// The error box: a window of the page's own over the others, its OK, Enter and Escape and its
// close box ending the loop that keeps it up.
class MessageBoxLoop : public QueueLoop {
public:
    MessageBoxLoop(std::string caption, std::string text, ws::FormPeer* owner)
        : caption_(std::move(caption)), text_(std::move(text)), owner_(owner) {}

protected:
    void RunUntilQuit() override {
        Boxes()[id_] = this;
        struct Close {
            int id;
            ~Close() {
                Boxes().erase(id);
                web::page::Destroy(id);
            }
        } close{id_};
        web::page::ShowBox(id_, caption_, text_);
        QueueLoop::RunUntilQuit();
        if (owner_ != nullptr && owner_->IsShown()) {
            owner_->Activate();
        }
    }

private:
    const int id_ = web::page::NewId();
    std::string caption_;
    std::string text_;
    ws::FormPeer* owner_;
};

static_assert(sizeof(Event) == 4 * sizeof(int), "the page writes four numbers");

} // namespace

std::unique_ptr<ws::LoopPeer> ws::MakeLoopPeer() {
    return std::make_unique<QueueLoop>();
}

std::unique_ptr<ws::TimerPeer> ws::MakeTimerPeer(std::function<void()> tick) {
    return std::make_unique<PageTimer>(std::move(tick));
}

std::unique_ptr<ws::LoopPeer> ws::MakeMessageBox(const std::string& caption,
                                                 const std::string& text, FormPeer* owner) {
    return std::make_unique<MessageBoxLoop>(caption, text, owner);
}

} // namespace vcl
