#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

// The message box that is open now, if any.
inline QMessageBox* openMessageBox()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

// Runs `check` on the message box as soon as it is open and has the keyboard
// (from inside the box's own loop), then closes the box if the check did not,
// so a failed check cannot leave the test waiting.
inline void whenBoxOpens(std::function<void(QMessageBox*)> check)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, check] {
        QMessageBox* box = openMessageBox();
        if (!box || QApplication::activeWindow() != box->window()) return;
        if (QWidget* focus = QApplication::focusWidget(); !focus || !(focus == box || box->isAncestorOf(focus))) return;
        poll->deleteLater();
        poll->stop();
        check(box);
        if (box->isVisible()) box->reject();
    });
    poll->start(10);
}
