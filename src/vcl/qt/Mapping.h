// Inside the library only: how its controls, colours and fonts map onto Qt widgets.
#pragma once

#include "Controls.h"

#include <QColor>
#include <QFont>
#include <QWidget>

namespace vcl {

inline QWidget* WidgetOf(THandle handle) {
    return reinterpret_cast<QWidget*>(handle);
}
inline THandle HandleOf(QWidget* widget) {
    return reinterpret_cast<THandle>(widget);
}
inline QWidget* WidgetOf(const TControl& control) {
    return WidgetOf(control.Handle());
}

// The control a widget stands for, or null for widgets of the toolkit's own.
TControl* ControlOf(const QWidget* widget);
void MarkAsControl(QWidget* widget, TControl* control);

// The widget that a control created with this owner sits on, if any.
QWidget* ParentWidgetFor(TComponent* owner);

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);

} // namespace vcl
