// Helpers for tests that drive real windows under Qt's offscreen platform.
#pragma once

#include "Controls.h"
#include "Forms.h"
#include "TestHooks.h"

#include <QApplication>
#include <QTest>
#include <functional>

namespace guitest {

// Runs an action once the given window is shown, from inside whatever loop is running then,
// so that a modal showing can be ended from the test.
void WhenShown(vcl::TForm* form, std::function<void()> action);

// Runs an action once a message box of the toolkit is up, and hands it the box's caption and
// text; the box is then closed.
void WhenMessageBoxShown(std::function<void(const QString& caption, const QString& text)> action);

inline QWidget* W(const vcl::TControl* control) {
    return vcl::testing::WidgetOf(*control);
}

inline void Click(const vcl::TControl* control) {
    QTest::mouseClick(W(control), Qt::LeftButton, Qt::NoModifier, W(control)->rect().center());
}

inline void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget, key, modifiers);
}

// The widget that has the keyboard focus, as the player would type into it.
inline QWidget* Focus() {
    return QApplication::focusWidget();
}

} // namespace guitest
