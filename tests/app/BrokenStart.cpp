// A program whose second window cannot be built: start-up must end with a box and exit code 1.
#include "FormReader.h"
#include "Forms.h"
#include "Program.h"
#include "Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <iostream>

namespace {

class TBroken : public vcl::TForm {
public:
    explicit TBroken(vcl::TComponent* Owner) : TForm(Owner) {
        static const vcl::TFormBindings<TBroken> bindings{"Broken.dfm", {}, {}};
        vcl::ReadForm(*this, bindings);
    }
    std::string_view ClassName() const override { return "TBroken"; }
};

TBroken* Broken = nullptr;

// Tells what the player would see: any window shown, and the text of the error box, which it
// then closes as the player would.
class Watcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            qobject_cast<QMessageBox*>(watched) == nullptr) {
            std::cout << "window shown: " << watched->metaObject()->className() << std::endl;
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    return vcl::RunProgram(argc, argv, [] {
        static Watcher watcher;
        qApp->installEventFilter(&watcher);
        auto* closer = new QTimer(qApp);
        QObject::connect(closer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                std::cout << "box: " << box->windowTitle().toStdString() << ": "
                          << box->text().toStdString() << std::endl;
                std::cout << "windows alive: " << vcl::Application->ComponentCount() << std::endl;
                box->accept();
            }
        });
        closer->start(20);
        vcl::Application->Initialize();
        vcl::Application->CreateForm(Form1);
        vcl::Application->CreateForm(Broken);
        vcl::Application->Run();
    });
}
