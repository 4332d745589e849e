// The controls on a window as elements of the page: a button, an input, a div or a canvas each.
#include "ControlPeers.h"

#include "ExtCtrls.h"
#include "FormPeer.h"
#include "Pictures.h"
#include "StdCtrls.h"

#include <vector>

namespace vcl::web {

namespace {

// The number of the window a parent lies on, or 0 when the parent is null, is no element of the
// page, or has no window. Element takes 0 to mean that it is its own window; for a control
// Window() then gives null, since the control is no FormPeer.
int WindowOf(ws::ControlPeer* parent) {
    auto* element = dynamic_cast<Element*>(parent);
    return element != nullptr && element->Window() != nullptr ? element->Window()->Id() : 0;
}

class EditPeer : public Peer<ws::EditPeer> {
public:
    EditPeer(TEdit& edit, int window) : Peer(edit, window) {
        // The Peer base has already drawn id_ and entered it among the elements, so the page's
        // half can be made under that number here.
        page::MakeControl(id_, window, "edit");
    }
    // The text is not kept on this side: each call asks the page for what the field holds at that
    // moment.
    std::string Text() const override { return page::Value(id_); }
    void SetText(const std::string& text) override { page::SetText(id_, text); }
    bool ReadOnly() const override { return page::ReadOnly(id_); }
    void SetReadOnly(bool readOnly) override { page::SetReadOnly(id_, readOnly); }
    std::string SelectedText() const override { return page::Selected(id_); }
    void SelectAll() override { page::SelectAll(id_); }
    int LineHeight() const override {
        // The height of a single digit in the font last given to SetFont; the width is dropped. It
        // is measured anew at each call, so a change of font needs no further step.
        return page::Measure(FaceFor(Font().Name), PixelSize(Font()), (Font().Style & fsBold) != 0,
                             "0")
            .height;
    }
};

class LabelPeer : public Peer<ws::LabelPeer> {
public:
    LabelPeer(TLabel& label, int window) : Peer(label, window) {
        page::MakeControl(id_, window, "label");
    }
    void SetText(const std::string& text) override {
        // Kept because TextExtent measures this copy and does not ask the page.
        text_ = text;
        page::SetText(id_, text);
        TellWindow();
    }
    void SetBounds(const ws::Rect& bounds) override {
        // The new place is stored and passed on before the window is told, so the window speaks of
        // the label as it now lies.
        Peer::SetBounds(bounds);
        TellWindow();
    }
    void SetVisible(bool visible) override {
        Peer::SetVisible(visible);
        TellWindow();
    }
    ws::Extent TextExtent() const override {
        const page::Size size = page::Measure(FaceFor(Font().Name), PixelSize(Font()),
                                              (Font().Style & fsBold) != 0, text_);
        return {size.width, size.height};
    }

private:
    // What the window says of itself to a screen reader may follow from its labels.
    void TellWindow() const {
        // The window is looked up by number each time, so a label that outlives its window finds
        // null here and tells nobody. LabelChanged itself does nothing while the window is not
        // shown.
        if (FormPeer* window = Window(); window != nullptr) {
            window->LabelChanged();
        }
    }

    std::string text_;
};

class ImagePeer : public Peer<ws::ImagePeer> {
public:
    ImagePeer(TImage& image, int window) : Peer(image, window) {
        page::MakeControl(id_, window, "image");
    }
    void SetPicture(const TPicture& picture) override {
        const ws::Image* pixels = PixelsOf(picture);
        // A picture without pixels clears the element: with a size of 0 by 0 the page copies no
        // bytes, so the null pointer is not read.
        if (pixels == nullptr) {
            page::SetPicture(id_, nullptr, 0, 0);
            return;
        }
        // The pixels are only lent for the call, as vclPicture copies them. They must hold four
        // bytes for each of width times height pixels.
        page::SetPicture(id_, pixels->rgba.data(), picture.Width(), picture.Height());
    }
};

class BevelPeer : public Peer<ws::BevelPeer> {
public:
    BevelPeer(TBevel& bevel, int window) : Peer(bevel, window) {
        page::MakeControl(id_, window, "bevel");
    }
    void SetBounds(const ws::Rect& bounds) override {
        // Draw reads bounds_, so the base must store the new size first.
        Peer::SetBounds(bounds);
        Draw();
    }
    void SetLook(TBevelShape shape, TBevelStyle style) override {
        shape_ = shape;
        style_ = style;
        Draw();
    }

private:
    void Draw() {
        std::vector<int> lines;
        // Each line becomes five numbers in a row: left, top, width, height and colour. Two lines
        // make a list of ten, with nothing between them, so the order here must match what the
        // page reads.
        for (const ws::BevelLine& line :
             ws::BevelLines(shape_, style_, bounds_.width, bounds_.height)) {
            lines.insert(lines.end(), {line.place.left, line.place.top, line.place.width,
                                       line.place.height, PageColour(line.colour)});
        }
        page::SetBevel(id_, lines);
    }

    // These stand until SetLook is called, since SetBounds may draw before that.
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

} // namespace

namespace {

// Every button's peer, in the order made.
std::vector<ButtonPeer*>& Buttons() {
    static std::vector<ButtonPeer*> buttons;
    return buttons;
}

} // namespace

ButtonPeer::ButtonPeer(TButton& button, int window) : Peer(button, window), button_(button) {
    page::MakeControl(id_, window, "button");
    // FocusMoved walks this list of plain pointers, so each button must enter it here and leave it
    // in the destructor.
    Buttons().push_back(this);
}

ButtonPeer::~ButtonPeer() {
    std::erase(Buttons(), this);
}

void ButtonPeer::SetText(const std::string& text) {
    page::SetText(id_, text);
}

void ButtonPeer::DefaultChanged() {
    // The page is given the button's present answer; nothing is remembered here, so asking again
    // is harmless.
    page::SetDefault(id_, button_.DrawsAsDefault());
}

void ButtonPeer::FocusMoved(const FormPeer* window) {
    // The walk is over the live list, so nothing called from it may make or destroy a button.
    for (ButtonPeer* button : Buttons()) {
        if (button->Window() == window) {
            button->DefaultChanged();
        }
    }
}

} // namespace vcl::web

// The caller owns the new peer. The parent serves only to find the window's number, and no pointer
// to it is kept; the other makers below work the same way.
std::unique_ptr<vcl::ws::ButtonPeer> vcl::ws::MakeButtonPeer(TButton& button, ControlPeer* parent) {
    return std::make_unique<web::ButtonPeer>(button, web::WindowOf(parent));
}

std::unique_ptr<vcl::ws::EditPeer> vcl::ws::MakeEditPeer(TEdit& edit, ControlPeer* parent) {
    return std::make_unique<web::EditPeer>(edit, web::WindowOf(parent));
}

std::unique_ptr<vcl::ws::LabelPeer> vcl::ws::MakeLabelPeer(TLabel& label, ControlPeer* parent) {
    return std::make_unique<web::LabelPeer>(label, web::WindowOf(parent));
}

std::unique_ptr<vcl::ws::ImagePeer> vcl::ws::MakeImagePeer(TImage& image, ControlPeer* parent) {
    return std::make_unique<web::ImagePeer>(image, web::WindowOf(parent));
}

std::unique_ptr<vcl::ws::BevelPeer> vcl::ws::MakeBevelPeer(TBevel& bevel, ControlPeer* parent) {
    return std::make_unique<web::BevelPeer>(bevel, web::WindowOf(parent));
}
