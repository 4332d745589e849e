// Makes the windows that stand for the controls on a window.
#include "ButtonPeer.h"
#include "EditPeer.h"
#include "GraphicPeers.h"
#include "LabelPeer.h"
#include "WidgetSet.h"

namespace vcl::ws {

// Each factory builds the win32 peer and returns it as its ws interface, owned by the caller. A
// button's peer keeps a reference to its TButton, so the control must outlive it.
std::unique_ptr<ButtonPeer> MakeButtonPeer(TButton& button, ControlPeer* parent) {
    return std::make_unique<win32::ButtonPeer>(button, parent);
}

std::unique_ptr<EditPeer> MakeEditPeer(TEdit& edit, ControlPeer* parent) {
    // The constructor creates the EDIT window and notes its font, so LineHeight has one before any
    // FontChanged.
    return std::make_unique<win32::EditPeer>(edit, parent);
}

std::unique_ptr<LabelPeer> MakeLabelPeer(TLabel& label, ControlPeer* parent) {
    return std::make_unique<win32::LabelPeer>(label, parent);
}

std::unique_ptr<ImagePeer> MakeImagePeer(TImage& image, ControlPeer* parent) {
    return std::make_unique<win32::ImagePeer>(image, parent);
}

std::unique_ptr<BevelPeer> MakeBevelPeer(TBevel& bevel, ControlPeer* parent) {
    // Inside vcl::ws a bare BevelPeer names the interface, hence the win32 qualifier.
    return std::make_unique<win32::BevelPeer>(bevel, parent);
}

} // namespace vcl::ws
