// Inside the library only: how its controls, colours and fonts map onto Qt widgets.
#pragma once

#include "Controls.h"

#include <QColor>
#include <QFont>
#include <QWidget>

namespace vcl {

// The widget a control is drawn as: its peer.
QWidget* WidgetOf(const TControl& control);

// The control a widget stands for, or null for widgets of the toolkit's own.
TControl* ControlOf(const QWidget* widget);
void MarkAsControl(QWidget* widget, TControl* control);

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);

} // namespace vcl
