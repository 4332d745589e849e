// What every peer of the browser widget set is: an element of the page, known by its number.
#pragma once

#include "Page.h"
#include "WidgetSet.h"

#include <string>

namespace vcl::web {

class FormPeer;

class Element {
public:
    Element(TControl& control, int window);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element();

    // The peer of the element with that number, or null once it is gone.
    static Element* Of(int id);
    int Id() const { return id_; }
    TControl& Control() const { return control_; }
    // The window the element lies on (a window's own: itself).
    FormPeer* Window() const;

protected:
    const int id_;

private:
    TControl& control_;
    const int window_;
};

// The face a family of the classic desktop is drawn in, and its size in the page's pixels.
std::string FaceFor(const std::string& family);
int PixelSize(const TFont& font);
// A colour as the page takes it: 0xRRGGBB.
int PageColour(TColor colour);

// The ControlPeer part every peer shares, on an element made before the peer's own part.
template <class Base>
class Peer : public Base, public Element {
public:
    Peer(TControl& control, int window) : Element(control, window) {}

    ws::Rect Bounds() const override { return bounds_; }
    void SetBounds(const ws::Rect& bounds) override {
        bounds_ = bounds;
        page::SetBounds(id_, bounds.left, bounds.top, bounds.width, bounds.height);
    }
    void SetVisible(bool visible) override { page::SetVisible(id_, visible); }
    bool Enabled() const override { return page::Enabled(id_); }
    void SetEnabled(bool enabled) override { page::SetEnabled(id_, enabled); }
    void SetFont(const TFont& font) override {
        font_ = font;
        page::SetFont(id_, FaceFor(font.Name), PixelSize(font), (font.Style & fsBold) != 0,
                      (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                      (font.Style & fsStrikeOut) != 0);
    }
    void SetColors(TColor background, TColor text) override {
        page::SetColors(id_, PageColour(background), PageColour(text));
    }
    std::string AccessibleName() const override { return name_; }
    void SetAccessibleName(const std::string& name) override {
        name_ = name;
        page::SetName(id_, name);
    }
    std::string AccessibleDescription() const override { return description_; }
    void SetAccessibleDescription(const std::string& description) override {
        description_ = description;
        page::SetDescription(id_, description);
    }
    void SetTabStop(bool tabStop) override { page::SetTabStop(id_, tabStop); }
    bool CanFocus() const override { return page::CanFocus(id_); }
    bool Focused() const override { return page::Focused(id_); }
    void SetFocus(bool byKeyboard) override { page::Focus(id_, byKeyboard); }

protected:
    const TFont& Font() const { return font_; }
    ws::Rect bounds_{};

private:
    TFont font_;
    std::string name_;
    std::string description_;
};

} // namespace vcl::web
