// What a screen reader is told of the layer's own widgets: windows and pictures.
#include "Accessibility.h"

#include "FormPeer.h"
#include "Forms.h"
#include "GraphicPeers.h"

#include <QAccessibleWidget>
#include <QStringList>
#include <algorithm>
#include <vector>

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
// description when it opens, not the labels inside it, so a dialog that has no description of
// its own offers the texts it shows, in reading order.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window) {}

    // Told also of a dialog not yet shown, before it takes its dialog frame.
    QAccessible::Role role() const override {
        return static_cast<const FormPeer*>(widget())->Form().IsDialogWindow()
                   ? QAccessible::Dialog
                   : QAccessible::Window;
    }

    QString text(QAccessible::Text t) const override {
        QString said = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && said.isEmpty() && role() == QAccessible::Dialog) {
            said = ShownTexts();
        }
        return said;
    }

private:
    QString ShownTexts() const {
        struct Shown {
            QRect place;
            QString text;
        };
        std::vector<Shown> shown;
        for (int i = 0; i < childCount(); ++i) {
            const QAccessibleInterface* item = child(i);
            const auto* label = item != nullptr ? qobject_cast<QWidget*>(item->object()) : nullptr;
            // A label counts whether or not the dialog is on screen yet, unless it is hidden or
            // lies outside the dialog.
            if (label == nullptr || item->role() != QAccessible::StaticText ||
                !label->isVisibleTo(widget()) || !label->geometry().intersects(widget()->rect())) {
                continue;
            }
            const QString text = item->text(QAccessible::Name).trimmed();
            if (!text.isEmpty()) {
                shown.push_back({label->geometry(), text});
            }
        }
        std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
            return a.place.top() != b.place.top() ? a.place.top() < b.place.top()
                                                  : a.place.left() < b.place.left();
        });
        QStringList texts;
        for (const Shown& s : shown) {
            texts << s.text;
        }
        return texts.join(QStringLiteral(". "));
    }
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
