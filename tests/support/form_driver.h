#pragma once

#include "game/board_geometry.h"
#include "game/form1.h"
#include "game/square_area.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/picture.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/controls/radio_button.h"

#include <QTest>
#include <QWindow>
#include <memory>

// The window's control called `name` (its name in the layout), of kind T.
template <class T = QWidget>
T* control(const QWidget& form, const char* name)
{
    T* found = dynamic_cast<T*>(form.findChild<QWidget*>(QLatin1String(name)));
    if (!found) qFatal("The window has no control %s of that kind", name);
    return found;
}

// Drives a real game window the way a player does: mouse events at client
// pixels, delivered to the window so the window decides which control gets them.
class FormDriver {
public:
    QStringList messages;
    std::unique_ptr<TForm1> form;

    // With realBox the game opens its real message box, and waits in it until it is closed.
    explicit FormDriver(bool realBox = false)
    {
        form = realBox ? std::make_unique<TForm1>(showMessageBox)
                       : std::make_unique<TForm1>([this](const QString& text) { messages << text; });
        form->show();
        exposed = QTest::qWaitForWindowExposed(form.get());
    }

    bool exposed = false;

    QWindow* window() const { return form->windowHandle(); }

    void click(QPoint at) { QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at); }
    void click(int x, int y) { click(QPoint(x, y)); }
    void doubleClick(QPoint at) { QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, at); }
    // A player's click on a control: at its centre, in window coordinates.
    void click(QWidget* control) { click(control->mapTo(form.get(), control->rect().center())); }

    void clickSquare(int square)
    {
        const board::Point at = board::square_pos[square];
        click(at.x + 40, at.y + 36);
    }

    // The loading animation's five ticks, without waiting five seconds.
    void finishLoading()
    {
        for (int tick = 0; tick < 5; ++tick) form->tim_loadingTimer();
    }

    void choose(QWidget* player1, QWidget* player2)
    {
        click(player1);
        click(control<PushButton>(*form, "btn_ok"));
        click(player2);
        click(control<PushButton>(*form, "btn_ok"));
    }

    void startGame(QWidget* player1, QWidget* player2)
    {
        finishLoading();
        choose(player1, player2);
    }

    // The names of the form's own controls that are shown, bottom to top.
    QStringList visibleControls() const
    {
        QStringList names;
        for (QObject* child : form->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isHidden())
                names << widget->objectName();
        return names;
    }
};
