// What the game's windows paint themselves and what their frames show: the labels, pictures and
// bevels of a window have no window of their own and are painted in the order the description
// lists them, over the window's own colour; no title bar shows an icon.
#include "GraphicControl.h"
#include "LayerTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using win32test::HandleOf;

// A window's client area as it paints it, read back pixel by pixel.
class Painted {
public:
    explicit Painted(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        before_ = SelectObject(dc_, bitmap_);
        // Magenta where nothing is painted.
        const RECT all{0, 0, width_, height_};
        SetBkColor(dc_, RGB(255, 0, 255));
        ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
        GdiFlush();
        pixels_ = static_cast<const std::uint32_t*>(bits);
    }
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;
    ~Painted() {
        SelectObject(dc_, before_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    COLORREF At(int x, int y) const {
        const std::uint32_t bgr = pixels_[y * width_ + x];
        return RGB((bgr >> 16) & 0xff, (bgr >> 8) & 0xff, bgr & 0xff);
    }

private:
    int width_ = 0;
    int height_ = 0;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ before_ = nullptr;
    const std::uint32_t* pixels_ = nullptr;
};

std::string Hex(COLORREF colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

class GameWindows : public win32test::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        vcl::Application->CreateForm(Form1);
        vcl::Application->CreateForm(AboutDlg);
        vcl::Application->CreateForm(OpstartDlg);
        ASSERT_NE(GetSysColor(COLOR_MENU), GetSysColor(COLOR_BTNFACE))
            << "in this prefix the menu colour is the buttons' face: the colours cannot be told "
               "apart";
    }

    std::vector<vcl::TForm*> All() const { return {Form1, AboutDlg, OpstartDlg}; }
};

TEST_F(GameWindows, OnlyButtonsAndFieldsAreWindowsOfTheirOwn) {
    for (vcl::TForm* window : All()) {
        SCOPED_TRACE(window->Name());
        std::vector<std::wstring> classes;
        EnumChildWindows(
            HandleOf(*window),
            [](HWND child, LPARAM list) {
                wchar_t name[32] = {};
                GetClassNameW(child, name, 32);
                reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(name);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&classes));
        ASSERT_FALSE(classes.empty());
        for (const std::wstring& name : classes) {
            EXPECT_TRUE(_wcsicmp(name.c_str(), L"BUTTON") == 0 ||
                        _wcsicmp(name.c_str(), L"EDIT") == 0)
                << "a child window of class " << std::string(name.begin(), name.end());
        }
    }
}

TEST_F(GameWindows, LabelsPicturesAndBevelsArePaintedInTheDescriptionsOrder) {
    const struct {
        vcl::TForm* window;
        std::vector<std::string> names;
    } cases[] = {
        {AboutDlg, {"Bevel1", "Label1", "Image1", "Label4", "Bevel2"}},
        {OpstartDlg, {"Bevel1", "venster", "Zwel", "Label1", "Label2", "Bevel2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->Name());
        // The greeting's frames wait outside its client area, to be copied into its picture.
        RECT client{};
        GetClientRect(HandleOf(*c.window), &client);
        std::vector<std::string> painted;
        for (const vcl::win32::GraphicControl* control :
             vcl::win32::GraphicControl::On(HandleOf(*c.window))) {
            RECT inside{};
            const RECT place = control->ClientBounds();
            if (control->Visible() && IntersectRect(&inside, &place, &client)) {
                painted.push_back(control->Control().Name());
            }
        }
        EXPECT_EQ(painted, c.names);
    }
}

// The sunken box round each dialog's picture is listed after it, so it is drawn over it: its
// lower and right edges lie on the picture's last row and column, in the highlight colour, its
// upper and left edges beside the picture in the shadow colour.
TEST_F(GameWindows, TheSunkenBoxIsWholeOverThePicture) {
    const struct {
        vcl::TForm* window;
        vcl::TControl* box;
    } cases[] = {{AboutDlg, AboutDlg->Bevel2}, {OpstartDlg, OpstartDlg->Bevel2}};
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->Name());
        c.window->Show();
        const Painted painted(HandleOf(*c.window));
        const int left = c.box->Left();
        const int top = c.box->Top();
        const int right = left + c.box->Width() - 1;
        const int bottom = top + c.box->Height() - 1;
        for (int x = left; x <= right; ++x) {
            SCOPED_TRACE("column " + std::to_string(x));
            EXPECT_EQ(Hex(painted.At(x, top)), Hex(x < right ? shadow : highlight));
            EXPECT_EQ(Hex(painted.At(x, bottom)), Hex(highlight));
        }
        for (int y = top; y <= bottom; ++y) {
            SCOPED_TRACE("row " + std::to_string(y));
            EXPECT_EQ(Hex(painted.At(left, y)), Hex(y < bottom ? shadow : highlight));
            EXPECT_EQ(Hex(painted.At(right, y)), Hex(highlight));
        }
        c.window->Hide();
    }
}

TEST_F(GameWindows, EachWindowIsPaintedInTheMenuColourWithItsTextsOnIt) {
    const COLORREF menu = GetSysColor(COLOR_MENU);
    for (vcl::TForm* window : All()) {
        SCOPED_TRACE(window->Name());
        const Painted painted(HandleOf(*window));
        EXPECT_EQ(Hex(painted.At(1, 1)), Hex(menu));
    }
    // Every label's text is there: some pixel of its place is not the background.
    for (const vcl::win32::GraphicControl* control :
         vcl::win32::GraphicControl::On(HandleOf(*OpstartDlg))) {
        if (control->Of() != vcl::win32::GraphicControl::Kind::Label) {
            continue;
        }
        SCOPED_TRACE(control->Text());
        const Painted painted(HandleOf(*OpstartDlg));
        const RECT place = control->ClientBounds();
        bool inked = false;
        for (int y = place.top; y < place.bottom && !inked; ++y) {
            for (int x = place.left; x < place.right && !inked; ++x) {
                inked = painted.At(x, y) != menu;
            }
        }
        EXPECT_TRUE(inked) << "nothing of the label's text is painted";
    }
}

// A caption and a close box with the system menu, and no icon: the program's icon is its task-bar
// entry's, and the About dialog's own is never shown.
TEST_F(GameWindows, NoTitleBarShowsAnIcon) {
    // The board alone, without the greeting its first activation opens.
    Form1->OnActivate = nullptr;
    for (vcl::TForm* window : All()) {
        SCOPED_TRACE(window->Name());
        ShowAndActivate(*window);
        const HWND handle = HandleOf(*window);
        const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
        EXPECT_NE(style & WS_CAPTION, 0);
        EXPECT_NE(style & WS_SYSMENU, 0);
        EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
        EXPECT_NE(GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0)
            << "without the dialog frame a title bar shows the class's or the system's icon";
        for (const WPARAM kind : {ICON_BIG, ICON_SMALL, ICON_SMALL2}) {
            EXPECT_EQ(SendMessageW(handle, WM_GETICON, kind, 0), 0) << "icon kind " << kind;
        }
        EXPECT_EQ(GetClassLongPtrW(handle, GCLP_HICON), 0);
        EXPECT_EQ(GetClassLongPtrW(handle, GCLP_HICONSM), 0);
        window->Hide();
    }
}

} // namespace
