// Widgets that only draw: a picture at its corner, and a bevel's lines.
#pragma once

#include "ExtCtrls.h"
#include "Peer.h"

#include <QImage>
#include <QWidget>

namespace vcl::qt {

// Draws pictures and bevels from stored state: the setters keep what to show, and paintEvent draws
// it later. A picture also tracks whether its pixels hide everything beneath.
class ImagePeer : public Peer<QWidget, ws::ImagePeer> {
public:
    ImagePeer(TImage& image, QWidget* parent);
    void SetPicture(const TPicture& picture) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Depends on both image and widget size: a solid 32x32 image covers a 32x32 widget, but not
    // one 40 wide.
    void UpdateOpacity();

    QImage image_;
};

class BevelPeer : public Peer<QWidget, ws::BevelPeer> {
public:
    BevelPeer(TBevel& bevel, QWidget* parent);
    void SetLook(TBevelShape shape, TBevelStyle style) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

} // namespace vcl::qt
