// Makes the Qt widgets that stand for the controls on a window.
#include "ButtonPeer.h"
#include "EditPeer.h"
#include "GraphicPeers.h"
#include "LabelPeer.h"
#include "WidgetSet.h"

namespace vcl::ws {

namespace {
// A control sits on its parent's widget; one without a parent is a widget of its own.
QWidget* WidgetFor(ControlPeer* parent) {
    return parent != nullptr ? qt::WidgetOf(*parent) : nullptr;
}
} // namespace

std::unique_ptr<ButtonPeer> MakeButtonPeer(TButton& button, ControlPeer* parent) {
    return std::make_unique<qt::ButtonPeer>(button, WidgetFor(parent));
}

std::unique_ptr<EditPeer> MakeEditPeer(TEdit& edit, ControlPeer* parent) {
    return std::make_unique<qt::EditPeer>(edit, WidgetFor(parent));
}

std::unique_ptr<LabelPeer> MakeLabelPeer(TLabel& label, ControlPeer* parent) {
    return std::make_unique<qt::LabelPeer>(label, WidgetFor(parent));
}

std::unique_ptr<ImagePeer> MakeImagePeer(TImage& image, ControlPeer* parent) {
    return std::make_unique<qt::ImagePeer>(image, WidgetFor(parent));
}

std::unique_ptr<BevelPeer> MakeBevelPeer(TBevel& bevel, ControlPeer* parent) {
    return std::make_unique<qt::BevelPeer>(bevel, WidgetFor(parent));
}

} // namespace vcl::ws
