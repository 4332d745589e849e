// A read-only field, as the board's cells are: the player cannot type, paste, cut or delete into
// it, by keyboard or by the edit box's own commands, but can select its text and copy it.
#include "LayerTest.h"
#include "Text.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

using win32test::HandleOf;
using win32test::LoopUntil;
using win32test::Type;

bool PutOnClipboard(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    return put;
}

std::optional<std::string> ClipboardText() {
    if (!OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        text = vcl::win32::Utf8(static_cast<const wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

class ReadOnlyField : public win32test::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        ShowAndActivate(*form);
        field = HandleOf(*form->Field);
        ASSERT_TRUE(PutOnClipboard(L"55"));
    }
    // Keys reach the field in order: once a Tab has moved the focus on, every key before it has
    // been handled.
    void TabAway() {
        Type(VK_TAB);
        LoopUntil([&] { return GetFocus() == HandleOf(*form->OkButton); },
                  "Tab moves on from the field");
    }

    HWND field = nullptr;
};

TEST_F(ReadOnlyField, RefusesTheEditBoxsOwnCommandsThatChangeIt) {
    SendMessageW(field, WM_CHAR, L'7', 1);
    SendMessageW(field, WM_PASTE, 0, 0);
    SendMessageW(field, EM_SETSEL, 0, -1);
    SendMessageW(field, WM_CUT, 0, 0);
    SendMessageW(field, WM_CLEAR, 0, 0);
    EXPECT_EQ(form->Field->Text(), "19");
    EXPECT_TRUE(form->Field->ReadOnly());
}

TEST_F(ReadOnlyField, RefusesTypingPastingCuttingAndDeletingFromTheKeyboard) {
    ASSERT_EQ(GetFocus(), field) << "the field is first in the tab order";
    Type('7');
    Type(VK_BACK);
    Type(VK_DELETE);
    Type('V', {VK_CONTROL});
    Type(VK_INSERT, {VK_SHIFT});
    Type(VK_HOME);
    Type(VK_DELETE);
    Type('X', {VK_CONTROL});
    TabAway();
    EXPECT_EQ(form->Field->Text(), "19");
    EXPECT_EQ(ClipboardText(), "55") << "a cut took the text away";
}

TEST_F(ReadOnlyField, IsSelectedWhenEnteredByKeyboardAndCopiesItsText) {
    TabAway();
    Type(VK_TAB, {VK_SHIFT});
    ASSERT_TRUE(LoopUntil([&] { return GetFocus() == field; }, "Shift+Tab comes back"));
    EXPECT_EQ(form->Field->SelText(), "19");
    Type('C', {VK_CONTROL});
    EXPECT_TRUE(LoopUntil([] { return ClipboardText() == "19"; }, "Ctrl+C copies the text"));
    EXPECT_EQ(form->Field->Text(), "19");
}

} // namespace
