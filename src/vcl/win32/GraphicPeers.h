// Pictures and bevels, painted by the window they lie on.
#pragma once

#include "GraphicControl.h"

#include <memory>

namespace vcl::win32 {

class ImagePeer : public GraphicPeer<ws::ImagePeer> {
public:
    ImagePeer(TImage& image, ws::ControlPeer* parent);

    void SetPicture(const TPicture& picture) override;
    void Paint(HDC dc) const override;

private:
    // Shared with the picture it came from; pictures never change their pixels.
    std::shared_ptr<const ws::Image> image_;
};

class BevelPeer : public GraphicPeer<ws::BevelPeer> {
public:
    BevelPeer(TBevel& bevel, ws::ControlPeer* parent);

    void SetLook(TBevelShape shape, TBevelStyle style) override;
    void Paint(HDC dc) const override;

private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

} // namespace vcl::win32
