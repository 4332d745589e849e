// The faces the windows' font families are drawn in, and a font database that holds them alone.
#include "CaseName.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestHooks.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

namespace {

TEST(Faces, TheFontDatabaseHoldsTheStandInFacesAlone) {
    QStringList families = QFontDatabase::families();
    // The generic names the toolkit gives the faces it finds for them.
    for (const char* generic : {"Sans Serif", "Serif", "Monospace", "Cursive", "Fantasy"}) {
        families.removeAll(QString::fromLatin1(generic));
    }
    families.sort();
    EXPECT_EQ(families, (QStringList{"DejaVu Sans", "Liberation Mono"}));
}

struct Family {
    const char* name;
    bool bold;
    const char* face;
};

void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name << (family.bold ? " bold" : "");
}

class Families : public testing::TestWithParam<Family> {
protected:
    void SetUp() override { new vcl::TApplication("/usr/games/tessolvane"); }
    void TearDown() override { delete vcl::Application; }
};

TEST_P(Families, AreDrawnInTheirStandInFace) {
    vcl::TForm form(vcl::Application);
    auto* edit = new vcl::TEdit(&form);
    vcl::TFont font;
    font.Name = GetParam().name;
    font.Height = -13;
    font.Style = GetParam().bold ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{0};
    edit->SetFont(font);
    const QFontInfo drawn(vcl::testing::WidgetOf(*edit)->font());
    EXPECT_EQ(drawn.family(), QString::fromLatin1(GetParam().face));
    EXPECT_EQ(drawn.bold(), GetParam().bold);
    EXPECT_EQ(drawn.pixelSize(), 13);
}

INSTANTIATE_TEST_SUITE_P(
    ClassicFamilies, Families,
    testing::Values(Family{"MS Sans Serif", false, "DejaVu Sans"},
                    Family{"Verdana", false, "DejaVu Sans"}, Family{"Verdana", true, "DejaVu Sans"},
                    Family{"Courier New", true, "Liberation Mono"},
                    Family{"Courier New", false, "Liberation Mono"},
                    // A family the desktop does not know is drawn in its default family's face.
                    Family{"Comic Sans MS", false, "DejaVu Sans"}),
    [](const auto& info) {
        return guitest::CaseName(std::string(info.param.name) + (info.param.bold ? " bold" : ""));
    });

} // namespace
