// Windows built from stored descriptions get real child windows of the system's kinds, at the
// described places and sizes, with the described texts and fonts: a small probe, and the game's
// own board read from its description as the game carries it.
#include "FormParser.h"
#include "LayerTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using win32test::HandleOf;
using win32test::PlaceOf;
using win32test::TextOf;

// The system reports names such as "Button" and "Edit" and treats class names without regard to
// case, so the result is put in upper case and compared with "BUTTON" and "EDIT". The narrowing
// cast suits ASCII names only. If the call fails, the zeroed buffer gives an empty string.
std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    std::string ascii;
    for (const wchar_t* c = name; *c != 0; ++c) {
        ascii.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    }
    return ascii;
}

// Keeps what was asked for apart from what the system delivered. requestedHeight is the raw
// lfHeight, where a negative value asks for a character height, while characterHeight is measured
// and positive, so a request of -27 is met by 27.
struct FontSeen {
    std::string requestedFace;
    long requestedHeight = 0;
    bool bold = false;
    // The height of the characters of the face the system chose for it.
    long characterHeight = 0;
};

// Asks the window for its font, reads the request from the font object and then measures the real
// face in a device context. The font handle stays the window's, so it is not deleted here.
FontSeen FontOf(HWND window) {
    FontSeen seen;
    auto* font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    // A window that uses the system font answers WM_GETFONT with null; the caller then gets an
    // empty face and zero heights, which fail a comparison with a described font.
    if (font == nullptr || GetObjectW(font, sizeof logFont, &logFont) == 0) {
        return seen;
    }
    for (const wchar_t* c = logFont.lfFaceName; *c != 0; ++c) {
        seen.requestedFace.push_back(static_cast<char>(*c));
    }
    seen.requestedHeight = logFont.lfHeight;
    seen.bold = logFont.lfWeight >= FW_BOLD;
    HDC dc = GetDC(window);
    // Text metrics describe the font selected in the device context, so the font must be selected
    // first, and the earlier one put back before the context is released.
    HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(window, dc);
    // The cell height includes the internal leading. Taking that off leaves the character height,
    // the same measure a negative lfHeight requests.
    seen.characterHeight = metrics.tmHeight - metrics.tmInternalLeading;
    return seen;
}

// One row of the probe's table. The control is given as a function because the rows are built
// before any form exists; the test calls it with the form of its own set-up. In place, right and
// bottom hold width and height, not edges.
struct ControlCase {
    const char* name;
    vcl::TControl* (*control)(const TProbeForm& form);
    const char* windowClass;
    RECT place;
    const char* text;
};

// The places and heights below are the design's, which are the screen's at 96 dpi, the Wine
// prefix's setting.
class DescribedWindow : public win32test::LayerTest {
protected:
    // A failed assertion here makes the test framework skip the test body, so a different screen
    // resolution shows up as one clear failure and not as many wrong sizes.
    void SetUp() override {
        LayerTest::SetUp();
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        ASSERT_EQ(dpi, 96) << "the screen is not at the design's 96 dpi";
    }
};

class DescribedProbe : public DescribedWindow, public testing::WithParamInterface<ControlCase> {};

TEST_P(DescribedProbe, HasAChildWindowWhereAndAsDescribed) {
    const ControlCase& c = GetParam();
    const HWND window = HandleOf(*c.control(*form));
    EXPECT_EQ(GetParent(window), HandleOf(*form));
    EXPECT_EQ(ClassOf(window), c.windowClass);
    const RECT place = PlaceOf(window);
    EXPECT_EQ(place.left, c.place.left);
    EXPECT_EQ(place.top, c.place.top);
    // The window's edges are turned into a size before comparing. For OkButton, {10, 80, 80, 25}
    // means a left edge at 10 and a width of 80, so the right edge lies at 90.
    EXPECT_EQ(place.right - place.left, c.place.right);
    EXPECT_EQ(place.bottom - place.top, c.place.bottom);
    EXPECT_EQ(TextOf(window), c.text);
}

// Places as left, top, width and height.
INSTANTIATE_TEST_SUITE_P(
    Controls, DescribedProbe,
    testing::Values(ControlCase{"OkButton",
                                [](const TProbeForm& f) -> vcl::TControl* { return f.OkButton; },
                                "BUTTON",
                                {10, 80, 80, 25},
                                "OK"},
                    ControlCase{
                        "CancelButton",
                        [](const TProbeForm& f) -> vcl::TControl* { return f.CancelButton; },
                        "BUTTON",
                        {100, 80, 80, 25},
                        "Cancel"},
                    ControlCase{"Field",
                                [](const TProbeForm& f) -> vcl::TControl* { return f.Field; },
                                "EDIT",
                                {10, 10, 37, 34},
                                "19"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DescribedWindow, AWindowHasTheDescribedCaptionAndClientSizeAndIsNotShownYet) {
    const HWND window = HandleOf(*form);
    EXPECT_EQ(TextOf(window), "Probe");
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so right and bottom are the width and height themselves.
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 120);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetParent(window), nullptr) << "a window of its own, not a child";
}

TEST_F(DescribedWindow, AFieldIsDrawnInTheNamedFaceAtTheDescribedHeight) {
    const FontSeen font = FontOf(HandleOf(*form->Field));
    EXPECT_EQ(font.requestedFace, "Courier New");
    // The negative sign asks for characters 27 pixels high, leading not counted; the last check
    // below measures whether the chosen face has that height.
    EXPECT_EQ(font.requestedHeight, -27);
    EXPECT_TRUE(font.bold);
    EXPECT_EQ(font.characterHeight, 27) << "the face chosen for Courier New is not 27 px high";
}

// The game's board, built with the three windows in the start code's order, against its own
// description read as text: every control that is a window of its own is checked, so a control
// added to the description is checked too.
class DescribedBoard : public DescribedWindow {
protected:
    // The forms are created before the description is parsed, and the tests then compare the two.
    // A file that cannot be opened yields an empty text, which the assertion catches before the
    // parser sees it.
    void SetUp() override {
        DescribedWindow::SetUp();
        vcl::Application->CreateForm(Form1);
        vcl::Application->CreateForm(AboutDlg);
        vcl::Application->CreateForm(OpstartDlg);
        std::ifstream in(TESSOLVANE_SOURCE_DIR "/src/board/Unit1.dfm", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        ASSERT_FALSE(text.empty()) << "the board's description was not found";
        description = vcl::ParseFormDescription(text, "Unit1.dfm");
    }

    // Compares the whole name, so "Font.Name" is looked up as one property and not as a nested
    // one. The first match wins, null means the property is not described, and the pointer is
    // valid only as long as the node is unchanged.
    static const vcl::FormProperty* Find(const vcl::FormNode& node, const std::string& name) {
        for (const vcl::FormProperty& property : node.properties) {
            if (property.name == name) {
                return &property;
            }
        }
        return nullptr;
    }
    // An absent property gives an empty optional, which equals no number, so a check against it
    // fails rather than passing by default. A value stored as another kind makes std::get throw.
    static std::optional<int> Number(const vcl::FormNode& node, const std::string& name) {
        const vcl::FormProperty* property = Find(node, name);
        if (property == nullptr) {
            return std::nullopt;
        }
        return std::get<std::int32_t>(property->value.data);
    }
    static std::optional<std::string> String(const vcl::FormNode& node, const std::string& name) {
        const vcl::FormProperty* property = Find(node, name);
        if (property == nullptr) {
            return std::nullopt;
        }
        return std::get<std::string>(property->value.data);
    }
    // Tells whether the described size can be held against the window. Buttons always count;
    // another control counts only if AutoSize is written out as False. With the property absent,
    // an edit field's size is left unchecked.
    static bool FixedSize(const vcl::FormNode& node) {
        const vcl::FormProperty* autoSize = Find(node, "AutoSize");
        return node.className == "TButton" ||
               (autoSize != nullptr &&
                std::get<vcl::FormIdentifier>(autoSize->value.data).name == "False");
    }

    // The window of the board's control of that name, if it has one.
    static HWND WindowOf(const std::string& name) {
        for (int i = 0; i < Form1->ComponentCount(); ++i) {
            // The form's components need not be controls; the cast gives null for the others and
            // they are passed over.
            auto* control = dynamic_cast<vcl::TControl*>(Form1->Components(i));
            if (control != nullptr && control->Name() == name) {
                return HandleOf(*control);
            }
        }
        return nullptr;
    }

    // The root node holds the board's own properties, such as its caption and font, and its
    // children are the controls.
    vcl::FormNode description;
};

// Takes only buttons that name no font themselves and compares their window's font with the face
// and height on the root node, so it covers the case the next test leaves out.
TEST_F(DescribedBoard, ControlsWithoutAFontOfTheirOwnAreDrawnInTheWindowsFont) {
    const HWND board = HandleOf(*Form1);
    for (const vcl::FormNode& node : description.children) {
        if (Find(node, "Font.Name") != nullptr || node.className != "TButton") {
            continue;
        }
        SCOPED_TRACE(node.name);
        const HWND window = WindowOf(node.name);
        // Ends the test here, because the calls below need a real window.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(GetParent(window), board);
        const FontSeen font = FontOf(window);
        EXPECT_EQ(font.requestedFace, String(description, "Font.Name"));
        EXPECT_EQ(font.requestedHeight, Number(description, "Font.Height"));
    }
}

// Walks the description rather than the form, so a control that is described but was never created
// fails at the window lookup.
TEST_F(DescribedBoard, EveryControlIsAChildWindowAtItsDescribedPlaceWithItsTextAndOwnFont) {
    ASSERT_NE(Form1, nullptr);
    const HWND board = HandleOf(*Form1);
    EXPECT_EQ(TextOf(board), String(description, "Caption"));
    RECT client{};
    GetClientRect(board, &client);
    EXPECT_EQ(client.right, Number(description, "ClientWidth"));
    EXPECT_EQ(client.bottom, Number(description, "ClientHeight"));

    int checked = 0;
    for (const vcl::FormNode& node : description.children) {
        // Labels, pictures and bevels are painted by the board itself (PaintingTest.cpp).
        const bool windowed = node.className == "TEdit" || node.className == "TButton";
        if (!windowed) {
            continue;
        }
        SCOPED_TRACE(node.name);
        const HWND window = WindowOf(node.name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(GetParent(window), board);
        const RECT place = PlaceOf(window);
        EXPECT_EQ(place.left, Number(node, "Left"));
        EXPECT_EQ(place.top, Number(node, "Top"));
        // Position is checked for each edit and button, but size only where the description fixes
        // it.
        if (FixedSize(node)) {
            EXPECT_EQ(place.right - place.left, Number(node, "Width"));
            EXPECT_EQ(place.bottom - place.top, Number(node, "Height"));
        }
        // Edits keep their text under "Text" and buttons under "Caption". When the property is
        // absent, the window is expected to have an empty text.
        const std::optional<std::string> text =
            node.className == "TEdit" ? String(node, "Text") : String(node, "Caption");
        EXPECT_EQ(TextOf(window), text.value_or(""));
        EXPECT_EQ(ClassOf(window), node.className == "TEdit" ? "EDIT" : "BUTTON");
        if (Find(node, "Font.Name") != nullptr) {
            const FontSeen font = FontOf(window);
            EXPECT_EQ(font.requestedFace, String(node, "Font.Name"));
            EXPECT_EQ(font.requestedHeight, Number(node, "Font.Height"));
        }
        // Compares the edit style bit with the described value only when ReadOnly is written in
        // the description; True must set the bit and any other identifier must leave it clear.
        const vcl::FormProperty* readOnly = Find(node, "ReadOnly");
        if (readOnly != nullptr) {
            EXPECT_EQ((GetWindowLongPtrW(window, GWL_STYLE) & ES_READONLY) != 0,
                      std::get<vcl::FormIdentifier>(readOnly->value.data).name == "True");
        }
        ++checked;
    }
    // The loop above must not pass by finding nothing: the board has 21 fields and 21 buttons.
    EXPECT_GE(checked, 42);
}

} // namespace
