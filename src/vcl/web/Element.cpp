// The page's elements behind the peers, found again by their numbers; the faces and colours
// they are drawn in.
#include "Element.h"

#include "FormPeer.h"

#include <cmath>
#include <unordered_map>

namespace vcl::web {

namespace {

std::unordered_map<int, Element*>& Elements() {
    static std::unordered_map<int, Element*> elements;
    return elements;
}

} // namespace

Element::Element(TControl& control, int window)
    : id_(page::NewId()), control_(control), window_(window == 0 ? id_ : window) {
    Elements()[id_] = this;
}

Element::~Element() {
    Elements().erase(id_);
    page::Destroy(id_);
}

Element* Element::Of(int id) {
    const auto found = Elements().find(id);
    return found != Elements().end() ? found->second : nullptr;
}

FormPeer* Element::Window() const {
    return dynamic_cast<FormPeer*>(Of(window_));
}

// The faces the page carries: wide sans serif letters for the classic desktop's sans serif
// families, and Courier New's widths and heights in Liberation Mono.
std::string FaceFor(const std::string& family) {
    return family == "Courier New" ? "Liberation Mono" : "DejaVu Sans";
}

int PixelSize(const TFont& font) {
    // A negative height is the letters' own; a positive one counts the line's leading too, which
    // is about an eighth of it in these faces.
    return font.Height < 0 ? -font.Height : static_cast<int>(std::lround(font.Height * 0.86));
}

int PageColour(TColor colour) {
    return static_cast<int>(ColorToRGB(colour) & 0xffffffu);
}

} // namespace vcl::web
