#include "message_box.h"

#include "input_gate.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

void runBox(QMessageBox::Icon icon, const QString& text)
{
    // One box at a time: a second one would stand over the first and neither
    // could be closed. Nothing the player does can ask for it (the gate holds
    // every control while a box is open), so this guards only the program.
    inputGate::install();
    if (inputGate::openedBox()) return;
    // The keyboard goes back to where it was once the box has closed.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<QWidget> window = QApplication::activeWindow();
    // A child of the game window, so window managers keep it above the game.
    QMessageBox box(icon, kAppTitle, text, QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("dv_message_box"));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setModal(false);  // the gate holds the input; a modal box would also block closing the game
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen)
        box.setStyleSheet(QStringLiteral("QLabel { max-width: %1px; }").arg(screen->geometry().width() / 2));
    inputGate::openBox(&box);  // from here on only the box acts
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
    inputGate::closeBox(&box);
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
