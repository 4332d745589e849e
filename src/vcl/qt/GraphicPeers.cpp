// Painting of pictures and bevels.
#include "GraphicPeers.h"

#include "Accessibility.h"
#include "Mapping.h"
#include "Pictures.h"

#include <QPainter>

namespace vcl::qt {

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
    QPainter painter(this);
    // One-pixel lines on whole pixels, also on dense screens.
    for (const ws::BevelLine& line : ws::BevelLines(shape_, style_, width(), height())) {
        painter.fillRect(
            QRect(line.place.left, line.place.top, line.place.width, line.place.height),
            ToQColor(line.colour));
    }
}

} // namespace vcl::qt
