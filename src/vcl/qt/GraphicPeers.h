// Widgets that only draw: a picture at its corner, and a bevel's lines.
#pragma once

#include "ExtCtrls.h"

#include <QImage>
#include <QWidget>

namespace vcl {

class ImagePeer : public QWidget {
public:
    explicit ImagePeer(QWidget* parent);
    void SetImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateOpacity();

    QImage image_;
};

class BevelPeer : public QWidget {
public:
    explicit BevelPeer(QWidget* parent);
    void SetLook(TBevelShape shape, TBevelStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

} // namespace vcl
