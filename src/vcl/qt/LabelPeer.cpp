// A QLabel that shows its text as given, from its top-left corner, in the label's colours.
#include "LabelPeer.h"

#include "StdCtrls.h"

#include <QFontMetrics>
#include <QPalette>

namespace vcl::qt {

LabelPeer::LabelPeer(TLabel& label, QWidget* parent) : Peer(label, parent) {
    // A caption is never markup: a "<" in it is shown, not read.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label's own colour, which may differ from its window's, fills it.
    setAutoFillBackground(true);
}

void LabelPeer::SetColors(TColor background, TColor text) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(background));
    pal.setColor(QPalette::WindowText, ToQColor(text));
    setPalette(pal);
}

void LabelPeer::SetText(const std::string& text) {
    setText(QString::fromStdString(text));
}

ws::Extent LabelPeer::TextExtent() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()), metrics.height()};
}

} // namespace vcl::qt
