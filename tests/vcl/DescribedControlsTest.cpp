// What a window's description hands each control's widget: its font, colours and text once, at
// the end of the control's description, whatever their order; and what is set later, at once.
#include "CaseName.h"
#include "FormReader.h"
#include "Forms.h"
#include "GuiTest.h"
#include "StdCtrls.h"
#include "TestHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using guitest::W;

class TSampleForm : public vcl::TForm {
public:
    TSampleForm(vcl::TComponent* Owner, std::string_view text) : TForm(Owner) {
        using F = TSampleForm;
        static const vcl::TFormBindings<TSampleForm> bindings{
            "Sample.dfm",
            {{"Title", &F::Title}, {"Note", &F::Note}, {"Field", &F::Field}, {"Go", &F::Go}},
            {}};
        vcl::TBindingsBinder<TSampleForm> binder(*this, bindings);
        vcl::ReadFormText(*this, text, bindings.Description, binder);
    }
    std::string_view ClassName() const override { return "TSampleForm"; }

    // Title, Field and Go are described with a font, colours and a text of their own; Note with
    // its caption alone, in the window's font and colours.
    vcl::TLabel* Title = nullptr;
    vcl::TLabel* Note = nullptr;
    vcl::TEdit* Field = nullptr;
    vcl::TButton* Go = nullptr;
};

enum class Group { Font, Colours, Text };

// The lines of one group for a control whose text property is textName.
std::string Lines(Group group, const std::string& textName, const std::string& text) {
    switch (group) {
    case Group::Font:
        return "    Font.Charset = DEFAULT_CHARSET\n"
               "    Font.Color = clLime\n"
               "    Font.Height = -19\n"
               "    Font.Name = 'Courier New'\n"
               "    Font.Style = [fsBold]\n"
               "    ParentFont = False\n";
    case Group::Colours:
        return "    Color = clBlack\n";
    case Group::Text:
        return "    " + textName + " = '" + text + "'\n";
    }
    return {};
}

using Order = std::array<Group, 3>;

std::string Description(const Order& order) {
    const auto groups = [&](const std::string& textName, const std::string& text) {
        std::string lines;
        for (const Group group : order) {
            lines += Lines(group, textName, text);
        }
        return lines;
    };
    return "object Sample: TSampleForm\n"
           "  Caption = 'Sample'\n"
           "  ClientHeight = 200\n"
           "  ClientWidth = 300\n"
           "  Color = clTeal\n"
           "  Font.Charset = DEFAULT_CHARSET\n"
           "  Font.Color = clMaroon\n"
           "  Font.Height = -13\n"
           "  Font.Name = 'Arial'\n"
           "  Font.Style = []\n"
           "  object Title: TLabel\n"
           "    Left = 8\n"
           "    Top = 8\n" +
           groups("Caption", "Tessolvane") +
           "  end\n"
           "  object Note: TLabel\n"
           "    Left = 8\n"
           "    Top = 40\n"
           "    Caption = 'plain words'\n"
           "  end\n"
           "  object Field: TEdit\n"
           "    Left = 8\n"
           "    Top = 60\n"
           "    Width = 60\n" +
           groups("Text", "19") +
           "  end\n"
           "  object Go: TButton\n"
           "    Left = 8\n"
           "    Top = 120\n"
           "    Width = 80\n"
           "    Height = 25\n" +
           groups("Caption", "Go on") +
           "  end\n"
           "end\n";
}

// The text a widget shows.
std::string Shown(const QObject* widget) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text().toStdString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text().toStdString();
    }
    return {};
}

// Every font and palette a control's widget is given, with the text it shows at that moment: a
// text shown before the widget's own font came was laid out in a font nobody sees. What Qt does
// to a widget while it makes it, before the widget stands for a control, is Qt's own.
class HandoverLog : public QObject {
public:
    struct Handover {
        QEvent::Type type;
        std::string shown;
    };

    HandoverLog() { QApplication::instance()->installEventFilter(this); }
    ~HandoverLog() override { QApplication::instance()->removeEventFilter(this); }

    std::vector<Handover> Of(const vcl::TControl* control) const {
        const auto found = log_.find(W(control));
        return found != log_.end() ? found->second : std::vector<Handover>{};
    }
    int Count(const vcl::TControl* control, QEvent::Type type) const {
        const auto handovers = Of(control);
        return static_cast<int>(std::count_if(handovers.begin(), handovers.end(),
                                              [&](const Handover& h) { return h.type == type; }));
    }
    void Clear() { log_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) &&
            watched->isWidgetType() &&
            vcl::testing::ControlOf(static_cast<QWidget*>(watched)) != nullptr) {
            log_[watched].push_back({event->type(), Shown(watched)});
        }
        return false;
    }

private:
    std::map<const QObject*, std::vector<Handover>> log_;
};

class DescribedControls : public testing::Test {
protected:
    void SetUp() override { new vcl::TApplication("/usr/games/tessolvane"); }
    void TearDown() override { delete vcl::Application; }

    HandoverLog log;
};

const QColor kLime(0, 255, 0);
const QColor kTeal(0, 128, 128);
const QColor kMaroon(128, 0, 0);

void ExpectOwnFont(const vcl::TControl* control) {
    EXPECT_EQ(W(control)->font().pixelSize(), 19);
    EXPECT_TRUE(W(control)->font().bold());
}

// A label that sizes itself fits the text it shows in the font it shows it in.
void ExpectFitsItsText(const vcl::TLabel* label) {
    const QFontMetrics metrics(W(label)->font());
    EXPECT_EQ(W(label)->width(),
              metrics.horizontalAdvance(QString::fromStdString(label->Caption())));
    EXPECT_EQ(W(label)->height(), metrics.height());
}

// An edit box that sizes itself is as high as a line of its font, its frame and some air.
void ExpectFitsItsFont(const vcl::TEdit* edit) {
    EXPECT_EQ(W(edit)->height(), QFontMetrics(W(edit)->font()).height() + 8);
}

class DescriptionOrders : public DescribedControls, public testing::WithParamInterface<Order> {};

TEST_P(DescriptionOrders, HandEachControlItsFontColoursAndTextOnce) {
    auto* sample = new TSampleForm(vcl::Application, Description(GetParam()));

    for (const vcl::TControl* control :
         std::vector<const vcl::TControl*>{sample->Title, sample->Field, sample->Go}) {
        SCOPED_TRACE(control->Name());
        ExpectOwnFont(control);
        ASSERT_EQ(log.Count(control, QEvent::FontChange), 1);
        for (const auto& handover : log.Of(control)) {
            EXPECT_EQ(handover.shown, "")
                << "the text came before the widget's own "
                << (handover.type == QEvent::FontChange ? "font" : "colours");
        }
    }

    const QPalette& title = W(sample->Title)->palette();
    EXPECT_EQ(log.Count(sample->Title, QEvent::PaletteChange), 1);
    EXPECT_EQ(title.color(QPalette::Window), Qt::black);
    EXPECT_EQ(title.color(QPalette::WindowText), kLime);
    EXPECT_EQ(Shown(W(sample->Title)), "Tessolvane");
    ExpectFitsItsText(sample->Title);

    const QPalette& field = W(sample->Field)->palette();
    EXPECT_EQ(log.Count(sample->Field, QEvent::PaletteChange), 1);
    EXPECT_EQ(field.color(QPalette::Active, QPalette::Base), Qt::black);
    EXPECT_EQ(field.color(QPalette::Active, QPalette::Text), kLime);
    EXPECT_EQ(Shown(W(sample->Field)), "19");
    EXPECT_EQ(sample->Field->Text(), "19");
    ExpectFitsItsFont(sample->Field);

    EXPECT_EQ(Shown(W(sample->Go)), "Go on");

    // A control without a font of its own shows its window's, which the window has before the
    // control is made, so that no change of font reaches it; and the window's colours, once.
    // (The window's font is not the application's, which would reach it unchanged either way.)
    const QPalette& note = W(sample->Note)->palette();
    EXPECT_EQ(log.Count(sample->Note, QEvent::FontChange), 0);
    EXPECT_EQ(W(sample->Note)->font().pixelSize(), 13);
    EXPECT_EQ(log.Count(sample->Note, QEvent::PaletteChange), 1);
    EXPECT_EQ(note.color(QPalette::Window), kTeal);
    EXPECT_EQ(note.color(QPalette::WindowText), kMaroon);
    EXPECT_EQ(Shown(W(sample->Note)), "plain words");
    ExpectFitsItsText(sample->Note);
}

std::vector<Order> EveryOrder() {
    Order order{Group::Font, Group::Colours, Group::Text};
    std::vector<Order> orders;
    do {
        orders.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

std::string OrderName(const Order& order) {
    std::string name;
    for (const Group group : order) {
        name += name.empty() ? "" : " then ";
        name += group == Group::Font ? "font" : group == Group::Colours ? "colours" : "text";
    }
    return guitest::CaseName(name);
}

void PrintTo(const Order& order, std::ostream* out) {
    *out << OrderName(order);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, DescriptionOrders, testing::ValuesIn(EveryOrder()),
                         [](const auto& info) { return OrderName(info.param); });

TEST_F(DescribedControls, TakeWhatIsSetAfterTheirDescriptionAtOnce) {
    auto* sample = new TSampleForm(vcl::Application, Description(EveryOrder().front()));
    vcl::TFont large = sample->Title->Font();
    large.Height = -27;
    large.Color = vcl::clYellow;
    log.Clear();

    sample->Title->SetCaption("Puzzle");
    EXPECT_EQ(Shown(W(sample->Title)), "Puzzle");
    ExpectFitsItsText(sample->Title);
    sample->Title->SetColor(vcl::clNavy);
    EXPECT_EQ(W(sample->Title)->palette().color(QPalette::Window), QColor(0, 0, 128));
    sample->Title->SetFont(large);
    EXPECT_EQ(W(sample->Title)->font().pixelSize(), 27);
    EXPECT_EQ(W(sample->Title)->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    ExpectFitsItsText(sample->Title);
    EXPECT_EQ(log.Count(sample->Title, QEvent::FontChange), 1);
    EXPECT_EQ(log.Count(sample->Title, QEvent::PaletteChange), 2);

    sample->Field->SetText("7");
    EXPECT_EQ(Shown(W(sample->Field)), "7");
    EXPECT_EQ(sample->Field->Text(), "7");
    sample->Field->SetColor(vcl::clNavy);
    EXPECT_EQ(W(sample->Field)->palette().color(QPalette::Active, QPalette::Base),
              QColor(0, 0, 128));
    sample->Field->SetFont(large);
    EXPECT_EQ(W(sample->Field)->font().pixelSize(), 27);
    EXPECT_EQ(W(sample->Field)->palette().color(QPalette::Active, QPalette::Text),
              QColor(255, 255, 0));
    ExpectFitsItsFont(sample->Field);
    EXPECT_EQ(log.Count(sample->Field, QEvent::FontChange), 1);
    EXPECT_EQ(log.Count(sample->Field, QEvent::PaletteChange), 2);

    sample->Go->SetCaption("Stop");
    EXPECT_EQ(Shown(W(sample->Go)), "Stop");
    sample->Go->SetFont(large);
    EXPECT_EQ(W(sample->Go)->font().pixelSize(), 27);
}

// The reader's own steps: a control made on a window being read is loaded, given its
// properties, and Loaded.
TEST_F(DescribedControls, AnswerWithWhatWasSetBeforeTheirWidgetsHaveIt) {
    auto* window = new vcl::TForm(vcl::Application);
    window->SetLoading(true);
    auto* field = new vcl::TEdit(window);
    field->SetName("Field");
    auto* title = new vcl::TLabel(window);
    title->SetName("Title");
    vcl::TFont large = title->Font();
    large.Height = -27;
    for (vcl::TControl* control : std::vector<vcl::TControl*>{field, title}) {
        control->SetLoading(true);
        control->SetFont(large);
        control->SetColor(vcl::clBlack);
    }
    field->SetText("1");
    field->SetText("19");
    title->SetCaption("Tessolvane");

    EXPECT_EQ(field->Text(), "19");
    EXPECT_EQ(title->Caption(), "Tessolvane");
    for (const vcl::TControl* control : std::vector<const vcl::TControl*>{field, title}) {
        SCOPED_TRACE(control->Name());
        EXPECT_EQ(control->Font().Height, -27);
        EXPECT_EQ(control->Color(), vcl::clBlack);
        EXPECT_TRUE(log.Of(control).empty()) << "the widget was handed something while loading";
        EXPECT_EQ(Shown(W(control)), "");
    }

    for (vcl::TControl* control : std::vector<vcl::TControl*>{field, title}) {
        control->SetLoading(false);
        control->Loaded();
        SCOPED_TRACE(control->Name());
        EXPECT_EQ(W(control)->font().pixelSize(), 27);
        EXPECT_EQ(log.Count(control, QEvent::FontChange), 1);
        EXPECT_EQ(log.Count(control, QEvent::PaletteChange), 1);
    }
    EXPECT_EQ(field->Text(), "19");
    EXPECT_EQ(Shown(W(field)), "19");
    EXPECT_EQ(Shown(W(title)), "Tessolvane");
    ExpectFitsItsText(title);
    ExpectFitsItsFont(field);
    window->SetLoading(false);
    window->Loaded();
}

} // namespace
