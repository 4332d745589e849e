// The window's keys as the player types them: Tab and Shift+Tab follow the tab order (the board's
// whole order too), Enter presses the focused button or else the default one, Escape the cancel
// button and nothing without one, and the arrow keys move on from a button.
#include "LayerTest.h"
#include "Unit1.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using win32test::HandleOf;
using win32test::LoopUntil;
using win32test::Type;

class Keys : public win32test::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        ShowAndActivate(*form);
    }
    // Types the key and waits until the focus is on `control`.
    bool TypeTo(WORD key, std::initializer_list<WORD> held, const vcl::TWinControl& control) {
        Type(key, held);
        return LoopUntil([&] { return GetFocus() == HandleOf(control); },
                         "the focus reaches " + control.Name());
    }
    long Count(const char* event) const {
        return std::count(form->Events.begin(), form->Events.end(), event);
    }
};

TEST_F(Keys, TabAndShiftTabFollowTheTabOrderRoundItsEnds) {
    // The order is Field, OK, Cancel, unlike the order the description makes them in.
    ASSERT_EQ(GetFocus(), HandleOf(*form->Field)) << "the first in the tab order starts with it";
    EXPECT_TRUE(TypeTo(VK_TAB, {}, *form->OkButton));
    EXPECT_TRUE(TypeTo(VK_TAB, {}, *form->CancelButton));
    EXPECT_TRUE(TypeTo(VK_TAB, {}, *form->Field));
    EXPECT_TRUE(TypeTo(VK_TAB, {VK_SHIFT}, *form->CancelButton));
    EXPECT_TRUE(TypeTo(VK_TAB, {VK_SHIFT}, *form->OkButton));
    EXPECT_EQ(Count("ok") + Count("cancel"), 0) << "Tab pressed a button";
}

TEST_F(Keys, ArrowsMoveOnFromAButtonInTheTabOrder) {
    ASSERT_TRUE(TypeTo(VK_TAB, {}, *form->OkButton));
    EXPECT_TRUE(TypeTo(VK_RIGHT, {}, *form->CancelButton));
    EXPECT_TRUE(TypeTo(VK_LEFT, {}, *form->OkButton));
    EXPECT_TRUE(TypeTo(VK_DOWN, {}, *form->CancelButton));
    EXPECT_TRUE(TypeTo(VK_UP, {}, *form->OkButton));
}

TEST_F(Keys, EnterPressesTheDefaultButtonFromAFieldAndTheFocusedButtonItself) {
    Type(VK_RETURN);
    ASSERT_TRUE(LoopUntil([&] { return Count("ok") == 1; }, "Enter in the field presses OK"));
    ASSERT_TRUE(TypeTo(VK_TAB, {VK_SHIFT}, *form->CancelButton));
    Type(VK_RETURN);
    ASSERT_TRUE(LoopUntil([&] { return Count("cancel") == 1; }, "Enter on Cancel presses it"));
    EXPECT_EQ(Count("ok"), 1);
}

TEST_F(Keys, EscapePressesTheCancelButtonAndIsInertWithoutOne) {
    Type(VK_ESCAPE);
    ASSERT_TRUE(LoopUntil([&] { return Count("cancel") == 1; }, "Escape presses Cancel"));
    form->CancelButton->SetCancel(false);
    Type(VK_ESCAPE);
    // Keys are handled in order: once the Tab after it has moved the focus, Escape has been. The
    // form's timer may tick meanwhile; no button may be pressed.
    ASSERT_TRUE(TypeTo(VK_TAB, {}, *form->OkButton));
    EXPECT_EQ(Count("cancel"), 1);
    EXPECT_EQ(Count("ok"), 0);
    EXPECT_TRUE(IsWindowVisible(HandleOf(*form)));
}

// The board's own tab order, from its description: Tab visits every field and button in it.
class BoardKeys : public win32test::LayerTest {};

TEST_F(BoardKeys, TabVisitsTheBoardsControlsInTheirTabOrder) {
    vcl::Application->CreateForm(Form1);
    // The start-up dialog is not made here; its opening is the run's test.
    Form1->OnActivate = nullptr;
    std::vector<vcl::TWinControl*> order;
    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        if (auto* control = dynamic_cast<vcl::TWinControl*>(Form1->Components(i))) {
            order.push_back(control);
        }
    }
    std::sort(order.begin(), order.end(),
              [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
    ASSERT_GE(order.size(), 42u);
    ShowAndActivate(*Form1);
    ASSERT_EQ(GetFocus(), HandleOf(*order.front()));
    for (size_t i = 1; i <= order.size(); ++i) {
        Type(VK_TAB);
        const vcl::TWinControl& next = *order[i % order.size()];
        ASSERT_TRUE(
            LoopUntil([&] { return GetFocus() == HandleOf(next); }, "Tab reaches " + next.Name()));
    }
    Type(VK_TAB, {VK_SHIFT});
    EXPECT_TRUE(LoopUntil([&] { return GetFocus() == HandleOf(*order.back()); },
                          "Shift+Tab goes back round the start"));
}

} // namespace
