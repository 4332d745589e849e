// Style, palette and default font of the classic desktop.
#include "Look.h"

#include "Graphics.h"
#include "Mapping.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace vcl::qt {

// Sets the style, palette and font that widgets start from across the application. Library colours
// pass through ToQColor into one palette, which is installed only once it is complete.
void ApplyClassicLook(QApplication& application) {
    // The factory returns null for a style it cannot make, and the current style then stays;
    // otherwise the application takes ownership.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
    }
    QPalette pal;
    const auto set = [&pal](QPalette::ColorRole role, TColor color) {
        // All writes the active, inactive and disabled groups alike.
        pal.setColor(QPalette::All, role, ToQColor(color));
    };
    set(QPalette::Window, clBtnFace);
    set(QPalette::WindowText, clWindowText);
    set(QPalette::Base, clWindow);
    set(QPalette::AlternateBase, clBtnFace);
    set(QPalette::Text, clWindowText);
    set(QPalette::Button, clBtnFace);
    set(QPalette::ButtonText, clBtnText);
    set(QPalette::Light, clBtnHighlight);
    set(QPalette::Midlight, SystemColor(TSystemColor::Light3D));
    set(QPalette::Mid, clBtnShadow);
    set(QPalette::Dark, clBtnShadow);
    set(QPalette::Shadow, SystemColor(TSystemColor::DkShadow3D));
    set(QPalette::Highlight, clHighlight);
    set(QPalette::HighlightedText, clHighlightText);
    set(QPalette::ToolTipBase, RGBColor(255, 255, 225));
    set(QPalette::ToolTipText, clBlack);
    // These must follow the calls above, which would otherwise overwrite the disabled group with
    // the normal text colours.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(clBtnShadow));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(clBtnShadow));
    pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clBtnShadow));
    QApplication::setPalette(pal);
    application.setFont(ToQFont(TFont{}));
}

} // namespace vcl::qt
