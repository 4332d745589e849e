// The whole game, run by the start code, with a scripted player and a report of its windows.
//
//   gamedriver <place> [<description> <fault>]
//
// <place> is where the player goes and then waits, having printed "ready": "shown" (the board
// shown, whatever comes of it), "startup" (the start-up dialog up), "board" (the start-up dialog
// closed with OK) or "about" (the About dialog up from the board). The run then ends some other
// way. "play" instead plays a little, opens and closes the About dialog, prints "played" and
// closes the board.
//
// With a fault, one of the game's stored descriptions is broken before the start: "missing"
// takes it away, "cut" leaves only its first half, "picture" puts a picture's bytes in its place,
// "unreadable" damages it where it is stored, so that it cannot be read.
//
// It prints on stdout every window shown ("shown: Form1"), every error box with its caption and
// text (which it then closes as the player would), the windows alive at that moment, and every
// window destroyed, in the order it happens.
#include "Program.h"
#include "Project1.h"
#include "TestHooks.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QResource>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

// Written by the resource compiler for the game's compiled-in descriptions.
int qCleanupResources_board_description();
int qCleanupResources_dialog_descriptions();

namespace {

void Say(const std::string& line) {
    std::cout << line << std::endl;
}

// --- Breaking a description ---

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Say("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
        std::exit(2);
    }
    return file.readAll();
}

// The resource file, made at build time, that holds the description whole or broken this way.
QString StoredForm(const QString& fault, const QString& name) {
    return QStringLiteral(FORMS) + "/" + fault + "/" + name + ".rcc";
}

// The description stored compressed, with its compressed bytes damaged in the middle: it is
// there, and cannot be read. The resource compiler compresses as qCompress does at the same
// level, which is how the compressed bytes are found.
QByteArray Unreadable(const QString& name, const QByteArray& whole) {
    QByteArray stored = ReadFile(StoredForm("unreadable", name));
    const QByteArray compressed = qCompress(whole, 9);
    const qsizetype at = stored.indexOf(compressed);
    if (at < 0) {
        Say("the compressed " + name.toStdString() + " is not where the resource compiler puts it");
        std::exit(2);
    }
    const qsizetype middle = at + compressed.size() / 2;
    stored[middle] = static_cast<char>(~stored[middle]);
    stored[middle + 1] = static_cast<char>(~stored[middle + 1]);
    return stored;
}

// Replaces the game's descriptions by the same with one of them broken.
void BreakDescription(const QString& broken, const QString& fault) {
    const QStringList faults{"missing", "cut", "picture", "unreadable"};
    if (!faults.contains(fault)) {
        Say("unknown fault " + fault.toStdString());
        std::exit(2);
    }
    // The whole descriptions, read before the compiled-in ones go.
    std::vector<std::pair<QString, QByteArray>> wholes;
    for (const QString name : {"Unit1.dfm", "Unit2.dfm", "Unit3.dfm"}) {
        wholes.emplace_back(name, ReadFile(":/forms/" + name));
    }
    qCleanupResources_board_description();
    qCleanupResources_dialog_descriptions();
    // The toolkit reads a registered resource where it lies, for as long as the program runs.
    static std::vector<QByteArray> damaged;
    for (const auto& [name, whole] : wholes) {
        bool registered = true;
        if (name != broken) {
            registered = QResource::registerResource(StoredForm("whole", name));
        } else if (fault == "unreadable") {
            damaged.push_back(Unreadable(name, whole));
            registered = QResource::registerResource(
                reinterpret_cast<const uchar*>(damaged.back().constData()));
        } else if (fault != "missing") {
            registered = QResource::registerResource(StoredForm(fault, name));
        }
        if (!registered) {
            Say("cannot register the descriptions for " + name.toStdString());
            std::exit(2);
        }
    }
}

// --- Watching the windows ---

// Notes its owner's destruction, which begins by destroying the owner's last component.
class DestructionNote : public vcl::TComponent {
public:
    explicit DestructionNote(vcl::TComponent* owner)
        : TComponent(owner), ownerName_(owner->Name()) {}
    ~DestructionNote() override { Say("destroyed: " + ownerName_); }

private:
    std::string ownerName_;
};

std::vector<vcl::TForm*> watched;

void WatchForms() {
    for (vcl::TForm* form : vcl::Application->Forms()) {
        if (std::find(watched.begin(), watched.end(), form) == watched.end()) {
            watched.push_back(form);
            new DestructionNote(form);
        }
    }
}

std::string AliveForms() {
    std::string names;
    for (const vcl::TForm* form : vcl::Application->Forms()) {
        names += (names.empty() ? "" : " ") + form->Name();
    }
    return names.empty() ? "none" : names;
}

class ShowReport : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow() && vcl::Application != nullptr) {
            for (vcl::TForm* form : vcl::Application->Forms()) {
                if (vcl::testing::WidgetOf(*form) == object) {
                    Say("shown: " + form->Name());
                }
            }
        }
        return false;
    }
};

void CloseErrorBoxes() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    WatchForms();
    Say("box: " + box->windowTitle().toStdString() + ": " + box->text().toStdString());
    Say("alive: " + AliveForms());
    box->accept();
}

// --- The player ---

bool Up(const vcl::TForm* form) {
    return form != nullptr && vcl::testing::WidgetOf(*form)->isVisible() &&
           QApplication::activeModalWidget() == vcl::testing::WidgetOf(*form);
}

bool BackAtBoard() {
    return !vcl::testing::WidgetOf(*OpstartDlg)->isVisible() &&
           !vcl::testing::WidgetOf(*AboutDlg)->isVisible() &&
           vcl::Application->FocusedForm() == Form1;
}

void Click(const vcl::TControl* control) {
    QWidget* widget = vcl::testing::WidgetOf(*control);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

struct Step {
    std::function<bool()> when;
    std::function<void()> act;
};

void Ready() {
    WatchForms();
    Say("ready");
}

std::vector<Step> Script(const std::string& place) {
    const Step startupUp{[] { return Up(OpstartDlg); }, Ready};
    const Step closeStartup{[] { return Up(OpstartDlg); }, [] { Click(OpstartDlg->OKBtn); }};
    const Step boardReady{BackAtBoard, Ready};
    const Step openAbout{BackAtBoard, [] { Click(Form1->Button1); }};
    const Step aboutUp{[] { return Up(AboutDlg); }, Ready};
    if (place == "shown") {
        return {{[] { return vcl::testing::WidgetOf(*Form1)->isVisible(); }, Ready}};
    }
    if (place == "startup") {
        return {startupUp};
    }
    if (place == "board") {
        return {closeStartup, boardReady};
    }
    if (place == "about") {
        return {closeStartup, openAbout, aboutUp};
    }
    if (place == "play") {
        std::vector<Step> steps;
        // A few frames of the animation first.
        steps.push_back(
            {[] { return Up(OpstartDlg) && FrameNumber >= 5; }, [] { Click(OpstartDlg->OKBtn); }});
        for (vcl::TButton* TForm1::*button :
             {&TForm1::Hoog11, &TForm1::Hoog11, &TForm1::Laag21, &TForm1::Hoog22, &TForm1::npuzzle,
              &TForm1::Hoog33, &TForm1::Laag33, &TForm1::Hoog12}) {
            steps.push_back({BackAtBoard, [button] { Click(Form1->*button); }});
        }
        steps.push_back(openAbout);
        steps.push_back({[] { return Up(AboutDlg); }, [] { Click(AboutDlg->OKBtn); }});
        steps.push_back({BackAtBoard, [] {
                             WatchForms();
                             Say("played");
                             Click(Form1->SluiKn);
                         }});
        return steps;
    }
    Say("unknown place " + place);
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: gamedriver shown|startup|board|about|play [<description> <fault>]\n";
        return 2;
    }
    const std::vector<Step> script = Script(argv[1]);
    if (argc == 4) {
        BreakDescription(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]));
    }
    return vcl::RunProgram(argc, argv, [&script] {
        static ShowReport showReport;
        qApp->installEventFilter(&showReport);
        auto* boxes = new QTimer(qApp);
        QObject::connect(boxes, &QTimer::timeout, CloseErrorBoxes);
        boxes->start(20);
        // Each step's action runs on its own, from the loop: it may open a modal window, whose
        // loop must go on polling for the steps after it.
        auto* player = new QTimer(qApp);
        QObject::connect(player, &QTimer::timeout, [&script, next = size_t{0}]() mutable {
            // Only once the start code has made all three windows.
            if (next < script.size() && vcl::Application->Forms().size() == 3 &&
                script[next].when()) {
                QTimer::singleShot(0, script[next].act);
                ++next;
            }
        });
        player->start(20);
        RunStartCode();
    });
}
