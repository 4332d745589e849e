// The three windows of a run: made once and in order, the board the main one throughout, and
// destroyed the last made first.
#include "GameTest.h"
#include "TestHooks.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using gametest::GameTest;
using guitest::W;

// Notes its owner's name when it goes, which is while its owner is being destroyed.
class DestructionWatcher : public vcl::TComponent {
public:
    DestructionWatcher(vcl::TComponent* owner, std::shared_ptr<std::vector<std::string>> log)
        : TComponent(owner), ownerName_(owner->Name()), log_(std::move(log)) {}
    ~DestructionWatcher() override { log_->push_back(ownerName_); }

private:
    std::string ownerName_;
    std::shared_ptr<std::vector<std::string>> log_;
};

using GameWindows = GameTest;

TEST_F(GameWindows, StartUpMakesExactlyThreeHiddenWindowsWithTheBoardAsMain) {
    EXPECT_EQ(vcl::Application->Forms(), (std::vector<vcl::TForm*>{Form1, AboutDlg, OpstartDlg}));
    EXPECT_EQ(vcl::Application->ComponentCount(), 3);
    EXPECT_EQ(vcl::Application->MainForm(), Form1);
    for (const vcl::TForm* form : vcl::Application->Forms()) {
        EXPECT_FALSE(form->Visible()) << form->Name();
        EXPECT_FALSE(W(form)->isVisible()) << form->Name();
    }
}

TEST_F(GameWindows, TheSameThreeWindowsLastTheWholeRun) {
    const std::vector<vcl::TForm*> made = vcl::Application->Forms();
    StartGame();
    OpenAbout([] { guitest::Click(AboutDlg->OKBtn); });
    OpenAbout([] { W(AboutDlg)->close(); });

    // Closing a dialog only hides it: the run goes on with the windows it began with.
    EXPECT_FALSE(vcl::Application->Terminated());
    EXPECT_EQ(vcl::Application->Forms(), made);
    EXPECT_EQ(vcl::Application->ComponentCount(), 3);
    EXPECT_EQ(vcl::Application->MainForm(), Form1);
    EXPECT_TRUE(W(Form1)->isVisible());
}

TEST_F(GameWindows, EndingTheRunDestroysTheWindowsLastMadeFirst) {
    auto destroyed = std::make_shared<std::vector<std::string>>();
    for (vcl::TForm* form : vcl::Application->Forms()) {
        new DestructionWatcher(form, destroyed);
    }
    StartGame();

    DestroyApplication();

    EXPECT_EQ(*destroyed, (std::vector<std::string>{"OpstartDlg", "AboutDlg", "Form1"}));
    EXPECT_EQ(vcl::Application, nullptr);
    // The start-up dialog's timer goes with it.
    EXPECT_EQ(vcl::testing::TimersInUse(), timersBefore_);
}

} // namespace
