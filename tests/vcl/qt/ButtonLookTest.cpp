// How the Qt widget set draws a push button: the raised bevel, and the heavy frame and focus frame
// of the button that Enter would press.
#include "../ProbeForm.h"
#include "GuiTest.h"

#include <QImage>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using guitest::W;

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kFace = 0xffc0c0c0;
constexpr QRgb kShadow = 0xff808080;
// The focus frame's dots: the face inverted.
constexpr QRgb kDot = 0xff3f3f3f;

// The colours of the ring `inset` pixels inside the picture's edge, one side at a time, each side
// without its corners.
struct Ring {
    std::vector<QRgb> top, left, bottom, right;
};

Ring RingAt(const QImage& image, int inset) {
    Ring ring;
    const int right = image.width() - 1 - inset;
    const int bottom = image.height() - 1 - inset;
    for (int x = inset + 1; x < right; ++x) {
        ring.top.push_back(image.pixel(x, inset));
        ring.bottom.push_back(image.pixel(x, bottom));
    }
    for (int y = inset + 1; y < bottom; ++y) {
        ring.left.push_back(image.pixel(inset, y));
        ring.right.push_back(image.pixel(right, y));
    }
    return ring;
}

bool All(const std::vector<QRgb>& side, QRgb colour) {
    return std::all_of(side.begin(), side.end(), [colour](QRgb c) { return c == colour; });
}

// A side of the focus frame: dots and face taking turns, the pixel after the corner a dot.
bool Dotted(const std::vector<QRgb>& side, bool firstIsDot) {
    for (std::size_t i = 0; i < side.size(); ++i) {
        if (side[i] != (((i % 2 == 0) == firstIsDot) ? kDot : kFace)) {
            return false;
        }
    }
    return true;
}

// The raised bevel `inset` pixels in: white over black, with the grey shadow inside the black.
void ExpectBevelAt(const QImage& image, int inset, const std::string& what) {
    const Ring outer = RingAt(image, inset);
    EXPECT_TRUE(All(outer.top, kWhite) && All(outer.left, kWhite)) << what;
    EXPECT_TRUE(All(outer.bottom, kBlack) && All(outer.right, kBlack)) << what;
    const Ring inner = RingAt(image, inset + 1);
    EXPECT_TRUE(All(inner.top, kFace) && All(inner.left, kFace)) << what;
    EXPECT_TRUE(All(inner.bottom, kShadow) && All(inner.right, kShadow)) << what;
}

// The dotted focus frame `inset` pixels in, a dot wherever the row and column add up to an odd
// number of steps from its corner.
void ExpectFocusFrameAt(const QImage& image, int inset, const std::string& what) {
    const Ring ring = RingAt(image, inset);
    const int width = image.width() - 2 * inset;
    const int height = image.height() - 2 * inset;
    EXPECT_TRUE(Dotted(ring.top, true) && Dotted(ring.left, true)) << what;
    EXPECT_TRUE(Dotted(ring.bottom, height % 2 == 1)) << what;
    EXPECT_TRUE(Dotted(ring.right, width % 2 == 1)) << what;
}

void ExpectNoFocusFrame(const QImage& image, const std::string& what) {
    for (int inset = 2; inset < 6; ++inset) {
        const Ring ring = RingAt(image, inset);
        EXPECT_TRUE(All(ring.top, kFace) && All(ring.left, kFace)) << what << ", " << inset;
    }
}

class ButtonLook : public testing::Test {
protected:
    void SetUp() override {
        new vcl::TApplication("/usr/games/tessolvane");
        form = new TProbeForm(vcl::Application, kProbeDescription);
        form->Show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == W(form); }));
    }
    void TearDown() override { delete vcl::Application; }

    static QImage Picture(const vcl::TButton* button) {
        return W(button)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    TProbeForm* form = nullptr;
};

TEST_F(ButtonLook, TheDefaultButtonWearsTheHeavyFrameWhileAFieldHasTheFocus) {
    W(form->Field)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Field->Focused(); }));
    const QImage ok = Picture(form->OkButton);
    const Ring frame = RingAt(ok, 0);
    EXPECT_TRUE(All(frame.top, kBlack) && All(frame.left, kBlack) && All(frame.bottom, kBlack) &&
                All(frame.right, kBlack));
    ExpectBevelAt(ok, 1, "the default button's bevel inside its frame");
    ExpectNoFocusFrame(ok, "the default button without the focus");
    ExpectBevelAt(Picture(form->CancelButton), 0, "the other button");
}

TEST_F(ButtonLook, TheFocusedButtonTakesTheFrameAndTheDottedFocusFrameWithinIt) {
    W(form->CancelButton)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->CancelButton->Focused(); }));
    const QImage cancel = Picture(form->CancelButton);
    EXPECT_TRUE(All(RingAt(cancel, 0).top, kBlack) && All(RingAt(cancel, 0).right, kBlack));
    ExpectBevelAt(cancel, 1, "the focused button's bevel inside its frame");
    ExpectFocusFrameAt(cancel, 4, "the focused button");
    // The default button gives its frame up to the focused one.
    const QImage ok = Picture(form->OkButton);
    ExpectBevelAt(ok, 0, "the default button while another has the focus");
    ExpectNoFocusFrame(ok, "the default button while another has the focus");
}

TEST_F(ButtonLook, APressedButtonShowsAFlatShadowInsideItsFrame) {
    QWidget* cancel = W(form->CancelButton);
    QTest::mousePress(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
    ASSERT_TRUE(static_cast<QPushButton*>(cancel)->isDown());
    const QImage pressed = Picture(form->CancelButton);
    QTest::mouseRelease(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
    const Ring frame = RingAt(pressed, 0);
    EXPECT_TRUE(All(frame.top, kBlack) && All(frame.left, kBlack) && All(frame.bottom, kBlack) &&
                All(frame.right, kBlack));
    const Ring shadow = RingAt(pressed, 1);
    EXPECT_TRUE(All(shadow.top, kShadow) && All(shadow.left, kShadow) &&
                All(shadow.bottom, kShadow) && All(shadow.right, kShadow));
    ExpectFocusFrameAt(pressed, 4, "the pressed button");
}

} // namespace
