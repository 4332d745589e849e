// What a window tells a screen reader as it opens: a dialog reads out its labels, in the order a
// player reads them, unless it has a description of its own.
#include "GuiTest.h"
#include "ProbeForm.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// A dialog 200 x 120 inside, with three labels made bottom first.
struct LabelledDialog {
    // Members are initialised in the order they are declared, not the order written here: form
    // comes first because Label needs it, then third, second and first. Moving a field below would
    // change the order in which the labels are made, which decides between labels at the same
    // place.
    LabelledDialog()
        : form(new TProbeForm(vcl::Application, kProbeDescription)), third(Label("Third", 10, 70)),
          second(Label("  Second  ", 100, 10)), first(Label("First", 10, 10)) {}
    ~LabelledDialog() { delete form; }
    // A copy would hold the same form and delete it a second time.
    LabelledDialog(const LabelledDialog&) = delete;
    LabelledDialog& operator=(const LabelledDialog&) = delete;

    // Const, so that a case can add a label to the const dialog it is given; only the pointers are
    // const, not the form they lead to.
    vcl::TLabel* Label(const std::string& caption, int left, int top) const {
        auto* label = new vcl::TLabel(form);
        label->SetCaption(caption);
        label->SetLeft(left);
        label->SetTop(top);
        return label;
    }

    TProbeForm* const form;
    vcl::TLabel* const third;
    vcl::TLabel* const second;
    vcl::TLabel* const first;
};

class SpokenDescription : public testing::Test {
protected:
    void SetUp() override { new vcl::TApplication("/usr/games/tessolvane"); }
    void TearDown() override { delete vcl::Application; }
};

TEST_F(SpokenDescription, ADialogReadsTheLabelsInSightTopToBottomThenLeftToRight) {
    struct Case {
        const char* what;
        std::function<void(const LabelledDialog&)> change;
        std::string said;
    };
    // The client area is 200 x 120, so a left of 200 or a top of 120 is the first position out of
    // sight. A left of -Width puts the right edge at 0, still outside, while 1 - Width leaves one
    // column of pixels inside and the label is read.
    const Case cases[] = {
        {"as made, trimmed", [](auto&) {}, "First. Second. Third"},
        {"a line higher comes first, however far right", [](auto& t) { t.second->SetTop(9); },
         "Second. First. Third"},
        {"left of another on the same line", [](auto& t) { t.Label("Between", 50, 10); },
         "First. Between. Second. Third"},
        {"at the same place, in the order made", [](auto& t) { t.Label("Again", 10, 10); },
         "First. Again. Second. Third"},
        {"hidden", [](auto& t) { t.second->SetVisible(false); }, "First. Third"},
        {"hidden, then shown again",
         [](auto& t) {
             t.second->SetVisible(false);
             t.second->SetVisible(true);
         },
         "First. Second. Third"},
        {"just below the client area", [](auto& t) { t.third->SetTop(120); }, "First. Second"},
        {"just right of the client area", [](auto& t) { t.first->SetLeft(200); }, "Second. Third"},
        {"wholly left of the client area", [](auto& t) { t.first->SetLeft(-t.first->Width()); },
         "Second. Third"},
        {"wholly above the client area", [](auto& t) { t.first->SetTop(-t.first->Height()); },
         "Second. Third"},
        {"reaching into the client area from the left",
         [](auto& t) { t.third->SetLeft(1 - t.third->Width()); }, "First. Second. Third"},
        {"a label showing only spaces", [](auto& t) { t.first->SetCaption("   "); },
         "Second. Third"},
        {"a caption changed", [](auto& t) { t.first->SetCaption("Now"); }, "Now. Second. Third"},
        {"a description of its own comes first",
         [](auto& t) { t.form->SetAccessibleDescription("Its own"); }, "Its own"},
        {"a window of its own tells none of its labels",
         [](auto& t) { t.form->SetBorderStyle(vcl::TFormBorderStyle::bsSizeable); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that no change carries over to the next, and destroyed
        // before TearDown deletes the application.
        const LabelledDialog dialog;
        c.change(dialog);
        EXPECT_EQ(dialog.form->SpokenDescription(), c.said);
    }
}

TEST_F(SpokenDescription, AWindowOfItsOwnTellsTheDescriptionItWasGiven) {
    const LabelledDialog window;
    window.form->SetBorderStyle(vcl::TFormBorderStyle::bsSizeable);
    window.form->SetAccessibleDescription("The board");
    // With the same border style but no description the answer is empty, as the last case above
    // shows; the labels are not read in either case.
    EXPECT_EQ(window.form->SpokenDescription(), "The board");
}

} // namespace
