// Centres a window and keeps it centred while the window manager puts its frame together.
#include "Centring.h"

#include <QBasicTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>

namespace vcl::qt {

namespace {

// Window managers frame a window within a fraction of a second; the bound is generous for a
// loaded machine and still ends the watch long before it could surprise a player.
constexpr std::chrono::seconds kFramingTime{10};

QMargins FrameOf(const QWidget* window) {
    return window->windowHandle() != nullptr ? window->windowHandle()->frameMargins() : QMargins();
}

// A frame with no side narrower than nothing and some side wider.
bool IsPlausibleFrame(const QMargins& frame) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
           !frame.isNull();
}

void PlaceInTheMiddle(QWidget* window) {
    const QScreen* screen =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QMargins frame = FrameOf(window);
    const int width = window->width() + frame.left() + frame.right();
    const int height = window->height() + frame.top() + frame.bottom();
    const int left = std::max(0, (area.width() - width) / 2);
    const int top = std::max(0, (area.height() - height) / 2);
    window->setGeometry(QRect(QPoint(area.x() + left + frame.left(), area.y() + top + frame.top()),
                              window->size()));
}

// Watches one window, and its native window for the player's input, while it is being framed.
// While the frame is still being put together its measure can be off, even negative; the window
// follows each plausible measure, and each move it makes brings a fresh one, so it ends centred by
// the true frame.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget* window)
        : QObject(window), window_(window), centredFor_(FrameOf(window)) {
        window_->installEventFilter(this);
        WatchInput();
        deadline_.start(std::chrono::milliseconds(kFramingTime).count(), this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Paint:
            case QEvent::WindowActivate:
                FollowFrame();
                break;
            case QEvent::WinIdChange:
                WatchInput();
                break;
            case QEvent::Hide:
                End();
                break;
            default:
                break;
            }
        } else if (watched == input_) {
            switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::TouchBegin:
                // From the player's first act on it, the window stays wherever it then is.
                End();
                break;
            default:
                break;
            }
        }
        return false;
    }

    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() == deadline_.timerId()) {
            End();
        }
    }

private:
    // Input reaches the native window first, whichever control it is meant for.
    void WatchInput() {
        if (input_ != nullptr) {
            input_->removeEventFilter(this);
        }
        input_ = window_->windowHandle();
        if (input_ != nullptr) {
            input_->installEventFilter(this);
        }
    }

    void FollowFrame() {
        const QMargins frame = FrameOf(window_);
        if (!IsPlausibleFrame(frame) || frame == centredFor_) {
            return;
        }
        centredFor_ = frame;
        if (!(window_->windowState() &
              (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
            PlaceInTheMiddle(window_);
        }
    }

    void End() {
        if (ended_) {
            return;
        }
        ended_ = true;
        deadline_.stop();
        window_->removeEventFilter(this);
        if (input_ != nullptr) {
            input_->removeEventFilter(this);
        }
        deleteLater();
    }

    QWidget* window_;
    QPointer<QWindow> input_;
    QMargins centredFor_;
    QBasicTimer deadline_;
    bool ended_ = false;
};

} // namespace

void CentreOnScreen(QWidget* window) {
    window->winId();
    PlaceInTheMiddle(window);
    new FrameWatch(window);
}

} // namespace vcl::qt
