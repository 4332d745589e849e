// Images, bevels and timers.
#include "ExtCtrls.h"

#include "Dispatch.h"
#include "FormReader.h"
#include "Forms.h"
#include "SysUtils.h"
#include "SystemTimers.h"
#include "WidgetSet.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {

// --- TImage ---

TImage::TImage(TComponent* Owner)
    : TControl(Owner, ws::MakeImagePeer(*this, ParentPeerFor(Owner))) {}

void TImage::SetPicture(const TPicture& picture) {
    picture_ = picture;
    static_cast<ws::ImagePeer&>(Peer()).SetPicture(picture_);
}

void TImage::ReadProperty(TReader& reader, const FormProperty& property) {
    if (property.name == "Picture.File") {
        SetPicture(reader.Picture(property));
    } else {
        TControl::ReadProperty(reader, property);
    }
}

// --- TBevel ---

std::vector<ws::BevelLine> ws::BevelLines(TBevelShape shape, TBevelStyle style, int width,
                                          int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const TColor topLeft = style == TBevelStyle::bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor bottomRight = style == TBevelStyle::bsLowered ? clBtnHighlight : clBtnShadow;
    const int right = width - 1;
    const int bottom = height - 1;
    std::vector<BevelLine> lines;
    const auto hline = [&lines](int x0, int x1, int y, TColor colour) {
        lines.push_back({{x0, y, x1 - x0 + 1, 1}, colour});
    };
    const auto vline = [&lines](int x, int y0, int y1, TColor colour) {
        lines.push_back({{x, y0, 1, y1 - y0 + 1}, colour});
    };
    // An outline whose top and left edges take one colour and bottom and right the other.
    const auto outline = [&](int x0, int y0, int x1, int y1, TColor tl, TColor br) {
        hline(x0, x1, y0, tl);
        vline(x0, y0, y1, tl);
        hline(x0, x1, y1, br);
        vline(x1, y0, y1, br);
    };
    switch (shape) {
    case TBevelShape::bsBox:
        outline(0, 0, right, bottom, topLeft, bottomRight);
        break;
    case TBevelShape::bsFrame:
        // An etched line: a highlight outline one pixel down and right, the shadow over it.
        outline(1, 1, right, bottom, bottomRight, bottomRight);
        outline(0, 0, right - 1, bottom - 1, topLeft, topLeft);
        break;
    case TBevelShape::bsTopLine:
        hline(0, right, 0, topLeft);
        hline(0, right, 1, bottomRight);
        break;
    case TBevelShape::bsBottomLine:
        hline(0, right, bottom - 1, topLeft);
        hline(0, right, bottom, bottomRight);
        break;
    case TBevelShape::bsLeftLine:
        vline(0, 0, bottom, topLeft);
        vline(1, 0, bottom, bottomRight);
        break;
    case TBevelShape::bsRightLine:
        vline(right - 1, 0, bottom, topLeft);
        vline(right, 0, bottom, bottomRight);
        break;
    }
    return lines;
}

TBevel::TBevel(TComponent* Owner)
    : TControl(Owner, ws::MakeBevelPeer(*this, ParentPeerFor(Owner))) {}

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    static_cast<ws::BevelPeer&>(Peer()).SetLook(shape_, style_);
}

void TBevel::SetStyle(TBevelStyle style) {
    style_ = style;
    static_cast<ws::BevelPeer&>(Peer()).SetLook(shape_, style_);
}

void TBevel::ReadProperty(TReader& reader, const FormProperty& property) {
    if (property.name == "Shape") {
        SetShape(reader.Enum<TBevelShape>(property, {{"bsBox", TBevelShape::bsBox},
                                                     {"bsFrame", TBevelShape::bsFrame},
                                                     {"bsTopLine", TBevelShape::bsTopLine},
                                                     {"bsBottomLine", TBevelShape::bsBottomLine},
                                                     {"bsLeftLine", TBevelShape::bsLeftLine},
                                                     {"bsRightLine", TBevelShape::bsRightLine}}));
    } else if (property.name == "Style") {
        SetStyle(reader.Enum<TBevelStyle>(property, {{"bsLowered", TBevelStyle::bsLowered},
                                                     {"bsRaised", TBevelStyle::bsRaised}}));
    } else {
        TControl::ReadProperty(reader, property);
    }
}

// --- TTimer ---

// A timer on a window that nobody can see sleeps. While its window is hidden (or minimised) the
// system clock is stopped, so the program is not woken, but the schedule goes on in the books:
// a tick is due one interval after the one before, or after the timer was (re)started. Just
// before the window is shown again, before anything of it is painted, the ticks that fell due
// meanwhile are made up in order: the first through OnTimer, as it came, since a handler may
// change the interval; the rest at once through OnCatchUp when the handler has one (a day's
// ticks need not each be played), else one by one through OnTimer. Then the clock starts
// again for the tick the schedule has next, so the window shows what ticking all along would
// have made of it, and the rhythm goes on undisturbed. A sleeping timer keeps its system timer.
struct TTimer::Clock {
    explicit Clock(TTimer& owner) : system(ws::MakeTimerPeer([&owner] { owner.Tick(); })) {}

    void Stop() {
        system->Stop();
        if (holdsSystemTimer) {
            SystemTimers::Release();
            holdsSystemTimer = false;
        }
    }

    std::unique_ptr<ws::TimerPeer> system;
    bool holdsSystemTimer = false;
    bool sleeping = false;
    bool catchingUp = false;
    // When the last tick was due, or when the timer was last started.
    std::chrono::nanoseconds lastDue{};
};

namespace {
std::chrono::nanoseconds Milliseconds(unsigned value) {
    return std::chrono::milliseconds(value);
}
} // namespace

TTimer::TTimer(TComponent* Owner) : TComponent(Owner), clock_(new Clock(*this)) {
    if (auto* control = dynamic_cast<TControl*>(Owner); control != nullptr) {
        form_ = control->ParentForm();
    }
    if (form_ != nullptr) {
        form_->timers_.push_back(this);
        clock_->sleeping = !static_cast<ws::FormPeer&>(form_->Peer()).IsOnScreen();
    }
}

TTimer::~TTimer() {
    if (form_ != nullptr) {
        std::erase(form_->timers_, this);
    }
    clock_->Stop();
    delete clock_;
}

void TTimer::SetEnabled(bool value) {
    if (value != enabled_) {
        enabled_ = value;
        UpdateTimer();
    }
}

void TTimer::SetInterval(unsigned value) {
    if (value != interval_) {
        interval_ = value;
        UpdateTimer();
    }
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    UpdateTimer();
}

bool TTimer::Running() const {
    return clock_->holdsSystemTimer;
}

bool TTimer::Sleeping() const {
    return clock_->holdsSystemTimer && clock_->sleeping;
}

void TTimer::UpdateTimer() {
    clock_->Stop();
    if (!enabled_ || interval_ == 0 || !onTimer_) {
        return;
    }
    if (!SystemTimers::Acquire()) {
        throw EOutOfResources("Not enough timers available");
    }
    clock_->holdsSystemTimer = true;
    // A tick being made up restarts the schedule from when it was due, not from now.
    if (!clock_->catchingUp) {
        clock_->lastDue = SystemTimers::Now();
    }
    if (!clock_->sleeping) {
        clock_->system->Start(static_cast<int>(std::min<unsigned>(interval_, 0x7fffffff)));
    }
}

void TTimer::Tick() {
    const int interval = static_cast<int>(std::min<unsigned>(interval_, 0x7fffffff));
    // The first tick after waking may have come early to keep the rhythm; the next comes a
    // whole interval later.
    if (clock_->system->Interval() != interval) {
        clock_->system->Start(interval);
    }
    clock_->lastDue += Milliseconds(interval_);
    // Like the system clock, the schedule does not pile up ticks a busy program could not take.
    const auto now = SystemTimers::Now();
    if (now - clock_->lastDue > Milliseconds(interval_)) {
        clock_->lastDue = now;
    }
    CallEvent(onTimer_, this);
}

void TTimer::Sleep() {
    clock_->sleeping = true;
    clock_->system->Stop();
}

void TTimer::Wake() {
    if (!clock_->sleeping) {
        return;
    }
    if (clock_->holdsSystemTimer) {
        CatchUp();
    }
    clock_->sleeping = false;
    if (!clock_->holdsSystemTimer) {
        return;
    }
    const auto next = clock_->lastDue + Milliseconds(interval_) - SystemTimers::Now();
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next).count();
    clock_->system->Start(static_cast<int>(
        std::clamp<long long>(wait, 0, std::min<unsigned>(interval_, 0x7fffffff))));
}

void TTimer::CatchUp() {
    const auto now = SystemTimers::Now();
    bool first = true;
    while (clock_->holdsSystemTimer && clock_->lastDue + Milliseconds(interval_) <= now) {
        if (!first && onCatchUp_) {
            const auto ticks =
                static_cast<std::uint64_t>((now - clock_->lastDue) / Milliseconds(interval_));
            clock_->lastDue += static_cast<std::int64_t>(ticks) * Milliseconds(interval_);
            CallEvent([this, ticks](TObject* sender) { onCatchUp_(sender, ticks); }, this);
            return;
        }
        first = false;
        clock_->lastDue += Milliseconds(interval_);
        clock_->catchingUp = true;
        CallEvent(onTimer_, this);
        clock_->catchingUp = false;
    }
}

void TTimer::ReadProperty(TReader& reader, const FormProperty& property) {
    if (property.name == "Enabled") {
        SetEnabled(reader.Boolean(property));
    } else if (property.name == "Interval") {
        const int value = reader.Integer(property);
        if (value < 0) {
            reader.Fail(property, "Interval must not be negative");
        }
        SetInterval(static_cast<unsigned>(value));
    } else if (property.name == "OnTimer") {
        SetOnTimer(reader.Handler(property));
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

} // namespace vcl
