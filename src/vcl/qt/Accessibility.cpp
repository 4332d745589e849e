// What a screen reader is told of the layer's own widgets: windows and pictures.
#include "Accessibility.h"

#include "FormPeer.h"
#include "Forms.h"
#include "GraphicPeers.h"

#include <QAccessibleWidget>

namespace vcl::qt {

namespace {

// A control the player cannot see is not on show: hidden, or placed wholly outside its
// window's client area, as the holders of pictures that are only ever copied are.
bool OutOfSight(const QWidget* widget) {
    if (!widget->isVisible()) {
        return true;
    }
    const QWidget* window = widget->window();
    if (window == widget) {
        return false;
    }
    const QRect onWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return !onWindow.intersects(window->rect());
}

class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (OutOfSight(widget())) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }
};

// The main window is a frame and its dialogs are dialogs. A screen reader reads a dialog's name and
// description when it opens, not the labels inside it: the form says what the description is.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window) {}

    // Told also of a dialog not yet shown, before it takes its dialog frame.
    QAccessible::Role role() const override {
        return Form().IsDialogWindow() ? QAccessible::Dialog : QAccessible::Window;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            return QString::fromStdString(Form().SpokenDescription());
        }
        return QAccessibleWidget::text(t);
    }

private:
    const TForm& Form() const { return static_cast<const FormPeer*>(widget())->Form(); }
};

QAccessibleInterface* LayerAccessible(const QString&, QObject* object) {
    if (auto* picture = dynamic_cast<ImagePeer*>(object)) {
        return new PictureAccessible(picture);
    }
    if (auto* window = dynamic_cast<FormPeer*>(object)) {
        return new WindowAccessible(window);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static const bool installed = (QAccessible::installFactory(&LayerAccessible), true);
    (void)installed;
}

} // namespace vcl::qt
