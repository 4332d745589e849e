// Images, bevels and timers.
#include "ExtCtrls.h"

#include "FormReader.h"
#include "SysUtils.h"
#include "widgetset/Dispatch.h"
#include "widgetset/GraphicPeers.h"
#include "widgetset/PictureData.h"
#include "widgetset/SystemTimers.h"
#include "widgetset/Widgetset.h"

#include <QTimer>

namespace vcl {

// --- TImage ---

TImage::TImage(TComponent* Owner)
    : TControl(Owner, HandleOf(new ImagePeer(ParentWidgetFor(Owner)))) {}

void TImage::SetPicture(const TPicture& picture) {
    picture_ = picture;
    static_cast<ImagePeer*>(WidgetOf(*this))->SetImage(ImageOf(picture_));
}

void TImage::ReadProperty(TReader& reader, const FormProperty& property) {
    if (property.name == "Picture.File") {
        SetPicture(reader.Picture(property));
    } else {
        TControl::ReadProperty(reader, property);
    }
}

// --- TBevel ---

TBevel::TBevel(TComponent* Owner)
    : TControl(Owner, HandleOf(new BevelPeer(ParentWidgetFor(Owner)))) {}

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    static_cast<BevelPeer*>(WidgetOf(*this))->SetLook(shape_, style_);
}

void TBevel::SetStyle(TBevelStyle style) {
    style_ = style;
    static_cast<BevelPeer*>(WidgetOf(*this))->SetLook(shape_, style_);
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

struct TTimer::Clock {
    QTimer timer;
    bool holdsSystemTimer = false;

    void Stop() {
        timer.stop();
        if (holdsSystemTimer) {
            SystemTimers::Release();
            holdsSystemTimer = false;
        }
    }
};

TTimer::TTimer(TComponent* Owner) : TComponent(Owner), clock_(new Clock) {
    // A coarse timer may fire a long interval several percent early or late.
    clock_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&clock_->timer, &QTimer::timeout, [this] { CallEvent(onTimer_, this); });
}

TTimer::~TTimer() {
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
    return clock_->timer.isActive();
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
    clock_->timer.start(static_cast<int>(std::min<unsigned>(interval_, 0x7fffffff)));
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

namespace SystemTimers {
namespace {
// The classic desktop lets a program hold ten thousand timers at once.
int capacity = 10000;
int inUse = 0;
} // namespace

bool Acquire() {
    if (inUse >= capacity) {
        return false;
    }
    ++inUse;
    return true;
}
void Release() {
    --inUse;
}
void SetCapacity(int value) {
    capacity = value;
}
int InUse() {
    return inUse;
}
} // namespace SystemTimers

} // namespace vcl
