// Painting of pictures and bevels.
#include "GraphicPeers.h"

#include "Accessibility.h"
#include "Mapping.h"
#include "Pictures.h"

#include <QPainter>

namespace vcl {

ImagePeer::ImagePeer(TImage& image, QWidget* parent) : Peer(image, parent) {
    // A screen reader is told that a picture is a picture, not an empty pane.
    InstallAccessibility();
    // Where there is no picture the window's own background shows through.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImagePeer::SetPicture(const TPicture& picture) {
    image_ = ImageOf(picture);
    // Out of sight nothing is painted: a hidden animation only swaps the picture, and the
    // opacity is settled when the widget is shown.
    if (isVisible()) {
        UpdateOpacity();
        update();
    }
}

void ImagePeer::showEvent(QShowEvent*) {
    UpdateOpacity();
}

void ImagePeer::resizeEvent(QResizeEvent*) {
    UpdateOpacity();
}

void ImagePeer::UpdateOpacity() {
    // A picture of solid pixels that fills the widget hides whatever lies beneath, so a new
    // frame repaints the picture alone, not the window and the controls behind it as well.
    const bool covers = !image_.isNull() && !image_.hasAlphaChannel() &&
                        image_.width() >= width() && image_.height() >= height();
    if (covers != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }
}

void ImagePeer::paintEvent(QPaintEvent*) {
    if (image_.isNull()) {
        return;
    }
    QPainter painter(this);
    // Pixel art stays crisp on dense screens: every pixel becomes a block, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), image_.size()), image_);
}

BevelPeer::BevelPeer(TBevel& bevel, QWidget* parent) : Peer(bevel, parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelPeer::SetLook(TBevelShape shape, TBevelStyle style) {
    shape_ = shape;
    style_ = style;
    update();
}

void BevelPeer::paintEvent(QPaintEvent*) {
    const QColor shadow = ToQColor(clBtnShadow);
    const QColor highlight = ToQColor(clBtnHighlight);
    const QColor& topLeft = style_ == TBevelStyle::bsLowered ? shadow : highlight;
    const QColor& bottomRight = style_ == TBevelStyle::bsLowered ? highlight : shadow;
    const int right = width() - 1;
    const int bottom = height() - 1;

    QPainter painter(this);
    // One-pixel lines on whole pixels, also on dense screens.
    const auto hline = [&](int x0, int x1, int y, const QColor& c) {
        painter.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
    };
    const auto vline = [&](int x, int y0, int y1, const QColor& c) {
        painter.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
    };
    // An outline whose top and left edges take one colour and bottom and right the other.
    const auto outline = [&](int x0, int y0, int x1, int y1, const QColor& tl, const QColor& br) {
        hline(x0, x1, y0, tl);
        vline(x0, y0, y1, tl);
        hline(x0, x1, y1, br);
        vline(x1, y0, y1, br);
    };

    switch (shape_) {
    case TBevelShape::bsBox:
        outline(0, 0, right, bottom, topLeft, bottomRight);
        break;
    case TBevelShape::bsFrame:
        // An etched line: a highlight outline one pixel down and right, the shadow over it.
        outline(1, 1, right, bottom, bottomRight, bottomRight);
        outline(0, 0, right - 1, bottom - 1, topLeft, topLeft);
        break;
    case TBevelShape::bsTopLine:
        hline(0, right, 0, topLeft);
        hline(0, right, 1, bottomRight);
        break;
    case TBevelShape::bsBottomLine:
        hline(0, right, bottom - 1, topLeft);
        hline(0, right, bottom, bottomRight);
        break;
    case TBevelShape::bsLeftLine:
        vline(0, 0, bottom, topLeft);
        vline(1, 0, bottom, bottomRight);
        break;
    case TBevelShape::bsRightLine:
        vline(right - 1, 0, bottom, topLeft);
        vline(right, 0, bottom, bottomRight);
        break;
    }
}

} // namespace vcl
