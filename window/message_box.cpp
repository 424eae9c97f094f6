#include "message_box.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// While a box is open the other windows take no input, but unlike a Qt modal
// dialog they can still be closed: closing the main window ends the game at
// once, even with a box open. A click on another window would make it the
// active one and take the keyboard from the box; the box takes it back.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* box) : m_box(box) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride: {
            auto* widget = qobject_cast<QWidget*>(watched);
            return widget && widget->window() != m_box;
        }
        case QEvent::WindowActivate:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() != m_box)
                QTimer::singleShot(0, m_box, [box = m_box] { box->activateWindow(); });
            return false;
        default:
            return false;
        }
    }

private:
    QWidget* m_box;
};

void runBox(QMessageBox::Icon icon, const QString& text)
{
    // The keyboard goes back to where it was once the box has closed.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<QWidget> window = QApplication::activeWindow();
    // A child of the game window, so window managers keep it above the game.
    QMessageBox box(icon, kAppTitle, text, QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("dv_message_box"));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setModal(false);  // input is blocked below; a modal box would also block closing the game
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen)
        box.setStyleSheet(QStringLiteral("QLabel { max-width: %1px; }").arg(screen->geometry().width() / 2));
    InputBlocker blocker(&box);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();  // the box settles its size as it is shown
    if (screen) {
        const QSize frame = box.frameGeometry().size();
        box.move(screen->geometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    box.raise();
    box.activateWindow();
    loop.exec();
    box.hide();
    if (window && window->isVisible()) window->activateWindow();
    if (focus && focus->isVisible()) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

void showMessageBox(const QString& text) { runBox(QMessageBox::NoIcon, text); }

void showErrorBox(const QString& text) { runBox(QMessageBox::Critical, text); }

void closeMessageBoxes()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) box->reject();
}
