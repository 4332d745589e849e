// What every Qt peer does alike: a widget that is also the core's peer for one control.
#pragma once

#include "Mapping.h"
#include "WidgetSet.h"

#include <QString>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace vcl::qt {

// `Widget` is the Qt widget the control is drawn as, `Interface` the peer class of the seam it
// serves. The peer is the widget: the control owns it and destroys it, after the controls on it.
template <class Widget, class Interface>
class Peer : public Widget, public Interface {
public:
    template <class... Arguments>
    Peer(TControl& control, Arguments&&... arguments)
        : Widget(std::forward<Arguments>(arguments)...) {
        MarkAsControl(this, &control);
    }
    ~Peer() override { MarkAsControl(this, nullptr); }

    ws::Rect Bounds() const override {
        return {Widget::x(), Widget::y(), Widget::width(), Widget::height()};
    }
    void SetBounds(const ws::Rect& r) override {
        Widget::setGeometry(r.left, r.top, std::max(0, r.width), std::max(0, r.height));
    }
    void SetVisible(bool visible) override { Widget::setVisible(visible); }
    bool Enabled() const override { return Widget::isEnabled(); }
    void SetEnabled(bool enabled) override { Widget::setEnabled(enabled); }
    void SetFont(const TFont& font) override { Widget::setFont(ToQFont(font)); }
    // Most controls show the colours of the window's look; those that show their own say so.
    void SetColors(TColor, TColor) override {}

    std::string AccessibleName() const override { return Widget::accessibleName().toStdString(); }
    // Qt tells a screen reader of every setting, also of one that changes nothing; the player
    // hears of a change only when there is one.
    void SetAccessibleName(const std::string& value) override {
        const QString name = QString::fromStdString(value);
        if (Widget::accessibleName() != name) {
            Widget::setAccessibleName(name);
        }
    }
    std::string AccessibleDescription() const override {
        return Widget::accessibleDescription().toStdString();
    }
    void SetAccessibleDescription(const std::string& value) override {
        const QString description = QString::fromStdString(value);
        if (Widget::accessibleDescription() != description) {
            Widget::setAccessibleDescription(description);
        }
    }

    void SetTabStop(bool tabStop) override {
        Widget::setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    bool CanFocus() const override {
        return Widget::isEnabled() && Widget::isVisibleTo(Widget::window()) &&
               Widget::focusPolicy() != Qt::NoFocus;
    }
    bool Focused() const override { return Widget::hasFocus(); }
    // A control reached by the keyboard (Tab, the arrow keys) is entered as Tab enters it: an
    // edit box selects its text.
    void SetFocus(bool byKeyboard) override {
        Widget::setFocus(byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
    }

protected:
    // A key goes to the window's form before the widget sees it (Tab before Qt moves the focus);
    // the widget gets what the form leaves.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            HandKeyToForm(this, *static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return Widget::event(event);
    }
};

// The widget a peer is, for the widget set's own code and the test hooks.
inline QWidget* WidgetOf(ws::ControlPeer& peer) {
    return dynamic_cast<QWidget*>(&peer);
}

} // namespace vcl::qt
