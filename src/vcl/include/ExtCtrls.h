// Pictures, drawn frames and timers.
#pragma once

#include "Controls.h"

#include <cstdint>
#include <functional>

namespace vcl {

// Shows its picture at its top-left corner, unscaled.
class TImage : public TControl {
public:
    explicit TImage(TComponent* Owner);
    std::string_view ClassName() const override { return "TImage"; }

    const TPicture& Picture() const { return picture_; }
    // The image keeps a copy of its own; the source is left as it is.
    void SetPicture(const TPicture& picture);

    void ReadProperty(TReader& reader, const FormProperty& property) override;

private:
    TPicture picture_;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
enum class TBevelStyle { bsLowered, bsRaised };

// A frame or line drawn in the shadow and highlight colours, with nothing filled in.
class TBevel : public TControl {
public:
    explicit TBevel(TComponent* Owner);
    std::string_view ClassName() const override { return "TBevel"; }

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

    void ReadProperty(TReader& reader, const FormProperty& property) override;

private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

// Ticks every Interval milliseconds while it is enabled, has a non-zero interval and a handler.
// A timer on a window sleeps while that window is hidden: the ticks it missed are made up,
// in order, just before the window is shown again (see ExtCtrls.cpp).
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* Owner);
    ~TTimer() override;
    std::string_view ClassName() const override { return "TTimer"; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    unsigned Interval() const { return interval_; }
    // A new interval restarts the timer, so the next tick comes one new interval later;
    // setting the interval it already has leaves the running timer alone.
    void SetInterval(unsigned value);

    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    // The ticks missed while the timer slept, after the first of them, handed over at once and
    // in place of as many OnTimer calls; without this handler each goes through OnTimer.
    using TCatchUpEvent = std::function<void(TObject* Sender, std::uint64_t ticks)>;
    void SetOnCatchUp(TCatchUpEvent handler) { onCatchUp_ = std::move(handler); }

    // Enabled, with an interval and a handler, and holding a system timer: ticking, or
    // sleeping and keeping count.
    bool Running() const;
    // Running, but its window is hidden, so it does not wake the program.
    bool Sleeping() const;

    void ReadProperty(TReader& reader, const FormProperty& property) override;

private:
    friend class TForm;
    // Stops the timer and starts it again when it should run; raises EOutOfResources when no
    // system timer is left, and the timer then stays stopped.
    void UpdateTimer();
    void Tick();
    void Sleep();
    void Wake();
    void CatchUp();

    struct Clock;
    Clock* clock_;
    // The window whose sight the timer sleeps and wakes with, if any.
    TForm* form_ = nullptr;
    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
    TCatchUpEvent onCatchUp_;
};

} // namespace vcl
