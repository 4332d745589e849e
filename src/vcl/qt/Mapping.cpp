// Which control each widget stands for, and the library's colours, fonts and keys in Qt's terms.
#include "Mapping.h"

#include "Faces.h"
#include "Forms.h"
#include "Peer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace vcl::qt {

namespace {
// Which control each widget stands for. A dynamic property on the widget would do, but setting
// one sends the widget an event through the whole application's event path, for every control
// of every window built at start.
std::unordered_map<const QWidget*, TControl*>& Controls() {
    static std::unordered_map<const QWidget*, TControl*> controls;
    return controls;
}
} // namespace

QWidget* WidgetOf(const TControl& control) {
    return WidgetOf(control.Peer());
}

TControl* ControlOf(const QWidget* widget) {
    const auto found = Controls().find(widget);
    return found != Controls().end() ? found->second : nullptr;
}

void MarkAsControl(QWidget* widget, TControl* control) {
    if (control != nullptr) {
        Controls()[widget] = control;
    } else {
        Controls().erase(widget);
    }
}

QColor ToQColor(TColor color) {
    const std::uint32_t rgb = ColorToRGB(color);
    return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

QFont ToQFont(const TFont& font) {
    QFont f(FaceFor(font.Name));
    if (font.Height < 0) {
        f.setPixelSize(-font.Height);
    } else if (font.Height > 0) {
        // A positive height counts the whole line; the characters take about 85 % of it.
        f.setPixelSize(std::max(1, font.Height * 85 / 100));
    }
    f.setBold((font.Style & fsBold) != 0);
    f.setItalic((font.Style & fsItalic) != 0);
    f.setUnderline((font.Style & fsUnderline) != 0);
    f.setStrikeOut((font.Style & fsStrikeOut) != 0);
    // Pixel fonts of the classic desktop were drawn without smoothing of their outlines'
    // positions; keep glyph metrics whole so texts measure the same everywhere.
    f.setHintingPreference(QFont::PreferFullHinting);
    // Smoothed in grey, never in a screen's colour stripes, whatever a desktop's settings say.
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    return f;
}

std::optional<TKey> KeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TKey::Enter;
    case Qt::Key_Escape:
        return TKey::Escape;
    case Qt::Key_Left:
        return TKey::Left;
    case Qt::Key_Right:
        return TKey::Right;
    case Qt::Key_Up:
        return TKey::Up;
    case Qt::Key_Down:
        return TKey::Down;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TKey::Tab;
    default:
        return std::nullopt;
    }
}

bool HandKeyToForm(QWidget* receiver, const QKeyEvent& event) {
    // A window receives a key itself only while none of its controls has the focus.
    if (receiver->isWindow() && receiver->focusWidget() != nullptr &&
        receiver->focusWidget() != receiver) {
        return false;
    }
    const std::optional<TKey> key = KeyOf(event.key());
    TControl* control = ControlOf(receiver);
    TForm* form = control != nullptr ? control->ParentForm() : nullptr;
    if (!key || form == nullptr) {
        return false;
    }
    const Qt::KeyboardModifiers held = event.modifiers();
    // Shift+Tab comes as a key of its own.
    const TShiftState shift{held.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab,
                            held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier),
                            held.testFlag(Qt::MetaModifier)};
    auto* focused = control != form ? dynamic_cast<TWinControl*>(control) : nullptr;
    return form->KeyPressed(focused, *key, shift, event.isAutoRepeat());
}

} // namespace vcl::qt
