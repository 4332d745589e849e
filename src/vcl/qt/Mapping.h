// Inside the library only: how its controls, colours, fonts and keys map onto Qt's.
#pragma once

#include "Controls.h"

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QWidget>
#include <optional>

namespace vcl::qt {

// The widget a control is drawn as: its peer.
QWidget* WidgetOf(const TControl& control);

// The control a widget stands for, or null for widgets of the toolkit's own.
TControl* ControlOf(const QWidget* widget);
void MarkAsControl(QWidget* widget, TControl* control);

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);

// The library's key for a Qt key (Enter on either keyboard block, Escape, an arrow, Tab), if it
// has one.
std::optional<TKey> KeyOf(int qtKey);

// Hands a key press the widget received to the form of its window, which decides what it means;
// true when the form used it up. A key that no control took and that comes on to the window from
// the one with the focus was handed over there already and is not handed again.
bool HandKeyToForm(QWidget* receiver, const QKeyEvent& event);

} // namespace vcl::qt
