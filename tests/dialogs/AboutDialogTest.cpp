// The About dialog: its still picture and texts, where it opens, how it closes, and that the
// board cannot open it while the start-up dialog is up.
#include "GameTest.h"
#include "TestHooks.h"

#include <QWindow>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using gametest::FocusComesTo;
using gametest::GameTest;
using guitest::W;

// What the player reads in the About dialog.
struct AboutTexts {
    std::string caption;
    std::string name;
    std::string contact;
    std::string button;
    // Compares all four texts, so one check per later opening is enough to find a change in any of
    // them.
    bool operator==(const AboutTexts&) const = default;
};

// GoogleTest finds this by the type of its argument and uses it to print the texts when a
// comparison fails.
void PrintTo(const AboutTexts& texts, std::ostream* out) {
    *out << "{'" << texts.caption << "', '" << texts.name << "', '" << texts.contact << "', '"
         << texts.button << "'}";
}

AboutTexts TextsShown() {
    return {AboutDlg->Caption(), AboutDlg->Label1->Caption(), AboutDlg->Label4->Caption(),
            AboutDlg->OKBtn->Caption()};
}

// For a window, pos() includes the frame, and so does the place given to move(), so the two can be
// compared directly.
std::pair<int, int> PlaceOf(const vcl::TForm* form) {
    const QPoint place = W(form)->pos();
    return {place.x(), place.y()};
}

using AboutPicture = GameTest;

TEST_F(AboutPicture, IsTheAnimationsMiddleFramePixelForPixel) {
    const vcl::TPicture& picture = AboutDlg->Image1->Picture();
    EXPECT_EQ(picture.Width(), 64);
    EXPECT_EQ(picture.Height(), 64);
    // The animation has 21 frames, so the eleventh is the middle one, with ten on either side.
    EXPECT_TRUE(gametest::SamePicture(AboutDlg->Image1, OpstartDlg->p11));
}

using AboutDialog = GameTest;

TEST_F(AboutDialog, OpensAsOftenAsAskedWithTheSameTextsAndPicture) {
    StartGame();
    std::vector<AboutTexts> seen;
    for (int opening = 1; opening <= 3; ++opening) {
        // This runs while the dialog is up, and it has to end with a click that closes the dialog
        // so that the opening can finish.
        OpenAbout([&seen] {
            EXPECT_TRUE(AboutDlg->Modal());
            EXPECT_EQ(QApplication::activeModalWidget(), W(AboutDlg));
            EXPECT_EQ(W(AboutDlg)->windowHandle()->transientParent(), W(Form1)->windowHandle());
            EXPECT_TRUE(FocusComesTo(AboutDlg->OKBtn));
            seen.push_back(TextsShown());
            // What is painted, not only what the image holds.
            EXPECT_TRUE(gametest::SamePixels(W(AboutDlg->Image1)->grab().toImage(),
                                             vcl::testing::ImageOf(OpstartDlg->p11->Picture())));
            guitest::Click(AboutDlg->OKBtn);
        });
        // A form that is closed is only hidden, so the same dialog can be asked for its state here
        // and shown again.
        EXPECT_FALSE(W(AboutDlg)->isVisible()) << "opening " << opening;
        EXPECT_EQ(AboutDlg->ModalResult(), vcl::mrOk) << "opening " << opening;
    }

    // Stops the test if an opening was missed, since the lines below index all three entries.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].caption, "About");
    EXPECT_EQ(seen[0].name, "Tessolvane");
    EXPECT_FALSE(seen[0].contact.empty());
    EXPECT_EQ(seen[0].button, "OK");
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_TRUE(gametest::SamePicture(AboutDlg->Image1, OpstartDlg->p11));
}

TEST_F(AboutDialog, FirstShowingIsCentredAndLaterOnesOpenWhereItWasLeft) {
    StartGame();
    // Shared by the lambdas: the first opening stores the place and the later ones compare with
    // it.
    auto moved = std::make_shared<std::pair<int, int>>();
    OpenAbout([moved] {
        EXPECT_TRUE(gametest::CentredOnScreen(AboutDlg));
        const auto [x, y] = PlaceOf(AboutDlg);
        *moved = {x - 57, y + 31};
        W(AboutDlg)->move(moved->first, moved->second);
        // The window system may carry out a move later than the call, so this waits until the new
        // place is reported. Closing earlier could leave the dialog remembered somewhere else.
        EXPECT_TRUE(QTest::qWaitFor([moved] { return PlaceOf(AboutDlg) == *moved; }));
        guitest::Click(AboutDlg->OKBtn);
    });
    for (int opening = 2; opening <= 3; ++opening) {
        OpenAbout([moved, opening] {
            EXPECT_EQ(PlaceOf(AboutDlg), *moved) << "opening " << opening;
            guitest::Click(AboutDlg->OKBtn);
        });
    }
}

TEST_F(AboutDialog, CannotBeOpenedWhileTheStartupDialogIsUp) {
    ShowBoard([] {
        // Sent the way a player's click arrives, so that the modal dialog gets its chance to block
        // it.
        gametest::ClickAsPlayer(Form1->Button1);
        // Lets anything the click may have set off happen before the checks; otherwise a dialog
        // about to open would be missed.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), W(OpstartDlg));
        guitest::Click(OpstartDlg->OKBtn);
    });
    EXPECT_EQ(AboutShowings(), 0);

    // The same click reaches the board once the start-up dialog is gone.
    OpenAbout([] { guitest::Click(AboutDlg->OKBtn); });
    // The count going from 0 to 1 shows that the button does work, so the 0 above was due to the
    // start-up dialog.
    EXPECT_EQ(AboutShowings(), 1);
}

using AboutDialogKeys = GameTest;

TEST_F(AboutDialogKeys, EscapeLeavesItOpen) {
    StartGame();
    OpenAbout([] {
        EXPECT_TRUE(FocusComesTo(AboutDlg->OKBtn));
        gametest::ExpectEscapeIgnored(AboutDlg);
        guitest::Click(AboutDlg->OKBtn);
    });
    // The result is that of the OK button, so Escape did not close the dialog first with some
    // other result.
    EXPECT_EQ(AboutDlg->ModalResult(), vcl::mrOk);
}

} // namespace
