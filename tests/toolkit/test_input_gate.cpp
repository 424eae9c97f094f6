#include "form_driver.h"
#include "game/square_area.h"
#include "message_box_watch.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <set>

// Every control's press action (the way assistive clients act) at every
// moment of a game. A press may do only what a mouse player could do with
// that control at that moment, and exactly that: where the control can be
// clicked, the result equals a mouse click on a twin game; where it cannot
// (hidden, greyed, or the message box is open), nothing changes at all.

namespace {

enum class Moment { Loading, Choice1, Choice1Chosen, Choice2, Placing, PieceInHand, BoxOpen, End };

const QStringList kControls{"rb_zanbo", "rb_quib", "rb_plonder", "rb_fesk", "btn_ok", "btn_slut", "img_1", "img_2",
                            "img_3",    "img_4",   "img_5",      "img_6",   "img_7",  "img_8",    "img_9"};
const QStringList kRadios{"rb_zanbo", "rb_quib", "rb_plonder", "rb_fesk"};
const QStringList kSquares{"img_1", "img_2", "img_3", "img_4", "img_5", "img_6", "img_7", "img_8", "img_9"};

// What a player can click at each moment; everything else must refuse.
QStringList clickable(Moment moment)
{
    switch (moment) {
    case Moment::Loading: return {};
    case Moment::Choice1: return kRadios;
    case Moment::Choice1Chosen: return kRadios + QStringList{"btn_ok"};
    case Moment::Choice2: return {"rb_zanbo", "rb_plonder", "rb_fesk"};  // player 1 took "Pille Skævhue"
    case Moment::Placing:
    case Moment::PieceInHand: return kSquares;
    case Moment::BoxOpen: return {};
    case Moment::End: return kSquares + QStringList{"btn_slut"};
    }
    return {};
}

// Plays a game to `moment` with the mouse, with the timers held still.
void reach(FormDriver& game, Moment moment)
{
    TForm1& form = *game.form;
    form.tim_loading().setEnabled(false);
    if (moment == Moment::Loading) return;
    game.finishLoading();
    form.tim_playertext().setEnabled(false);
    if (moment == Moment::Choice1) return;
    game.click(control<RadioButton>(form, "rb_quib"));
    if (moment == Moment::Choice1Chosen) return;
    game.click(control<PushButton>(form, "btn_ok"));
    if (moment == Moment::Choice2) return;
    game.click(control<RadioButton>(form, "rb_fesk"));
    game.click(control<PushButton>(form, "btn_ok"));
    QList<int> squares;
    switch (moment) {
    case Moment::Placing: squares = {1, 2}; break;
    case Moment::PieceInHand: squares = {1, 2, 3, 4, 5, 6, 1}; break;
    case Moment::BoxOpen: squares = {1, 2, 3, 4, 5, 6}; break;    // then player 2's piece, once the box is watched
    case Moment::End: squares = {1, 4, 3, 5, 8, 9, 8, 2}; break;  // player 1's top row
    default: break;
    }
    for (int square : squares) game.clickSquare(square);
}

// A point of the control that no other control covers on any screen it shows on.
QPoint clickPoint(QWidget* control)
{
    if (dynamic_cast<SquareArea*>(control)) return control->pos() + QPoint(20, 100);
    return control->mapTo(control->window(), control->rect().center());
}

// Everything a press could change, one line each.
QStringList snapshot(const FormDriver& game)
{
    const TForm1& form = *game.form;
    const rules::BoardState& s = form.state();
    QStringList board, pieces, checked;
    for (int square = 1; square <= 9; ++square) board << QString::number(s.board[square]);
    for (int piece = 1; piece <= 6; ++piece)
        pieces << QString("%1,%2%3")
                      .arg(form.piece(piece)->x())
                      .arg(form.piece(piece)->y())
                      .arg(form.piece(piece)->isHidden() ? " hidden" : "");
    for (const QString& name : kRadios)
        if (form.findChild<QAbstractButton*>(name)->isChecked()) checked << name;
    return {
        QString("turn %1, moving %2, winner %3").arg(s.turn).arg(s.moving).arg(s.winner),
        QString("occupied %1, owned %2 / %3").arg(s.occupied).arg(s.owned1).arg(s.owned2),
        QString("next pieces %1 / %2, lifted %3").arg(s.next_piece1).arg(s.next_piece2).arg(s.lifted_square),
        "board " + board.join(' '),
        "pieces " + pieces.join("; "),
        QString("stage %1, chosen %2, names %3 / %4, characters %5 / %6")
            .arg(int(form.choice().setup_stage))
            .arg(form.choice().chosen_name, form.choice().name1, form.choice().name2)
            .arg(form.choice().char1)
            .arg(form.choice().char2),
        "checked " + checked.join(' '),
        "shown " + game.visibleControls().filter(QRegularExpression("^(?!dv_message_)")).join(' '),
        "title " + form.windowTitle(),
        form.isVisible() ? "window open" : "window closed",
        "messages " + game.messages.join(" | "),
    };
}

// Presses the control through its accessible interface and lets the press
// run. The game queues a press behind the event being handled, so a marker
// queued after it has run once the press has; the press may have opened the
// message box, whose own loop runs the marker.
void press(QWidget* control)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    bool ran = false;
    const auto mark = [&ran] { ran = true; };
    QMetaObject::invokeMethod(qApp, mark, Qt::QueuedConnection);
    QTRY_VERIFY(ran);
}

// Message boxes now open.
int openBoxes()
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) ++count;
    return count;
}

}  // namespace

class InputGateTest : public QObject {
    Q_OBJECT

    // The box in a window of its own (X11), and drawn inside the game window (Wayland).
    void placements()
    {
        QTest::addColumn<BoxPlacement>("placement");
        QTest::newRow("own window") << BoxPlacement::OwnWindow;
        QTest::newRow("inside the game window") << BoxPlacement::InsideWindow;
    }

private slots:
    void cleanup() { setBoxPlacement(BoxPlacement::OwnWindow); }

    // On Wayland the box stands inside the game window, centred over the board,
    // with the title, the text and "OK"; a click on the board leaves it the
    // keyboard, and Enter closes it.
    void boxInsideTheWindowKeepsTheKeyboard()
    {
        setBoxPlacement(BoxPlacement::InsideWindow);
        FormDriver game(true);
        QVERIFY(game.exposed);
        reach(game, Moment::BoxOpen);
        QRect frame;
        QStringList texts;
        bool closed = false;
        whenBoxOpens([&](QMessageBox* box) {
            QWidget* outer = box->parentWidget();
            QCOMPARE(outer->window(), static_cast<QWidget*>(game.form.get()));
            frame = outer->geometry();
            for (QLabel* label : outer->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
            for (QPushButton* button : outer->findChildren<QPushButton*>()) texts << button->text();
            game.clickSquare(5);
            control<SquareArea>(*game.form, "img_5")->setFocus(Qt::TabFocusReason);  // as a click or Tab could try
            QTRY_VERIFY(box->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            closed = !box->isVisible();
        });
        game.clickSquare(2);
        QVERIFY(closed);
        QCOMPARE(texts, (QStringList{"Dered & Vidud", "Dette er ikke din!", "OK"}));
        QVERIFY(QRect(0, 0, 499, 505).contains(frame));
        QVERIFY(qAbs(frame.center().x() - 249) <= 1 && qAbs(frame.center().y() - 252) <= 1);
        QCOMPARE(game.form->state().lifted_square, 0);  // the click on square 5 did nothing
    }

    // Enter or Esc closes the box, and the keyboard is back on the square it
    // left, wherever the box stood (Qt 6.8 left the game with no focus at all
    // after the box inside the window).
    void keyboardReturnsToTheSquareAfterTheBox_data()
    {
        QTest::addColumn<BoxPlacement>("placement");
        QTest::addColumn<int>("key");
        for (const auto& [name, placement] : {std::pair{"own window", BoxPlacement::OwnWindow},
                                              std::pair{"inside the game window", BoxPlacement::InsideWindow}}) {
            QTest::addRow("%s, Esc", name) << placement << int(Qt::Key_Escape);
            QTest::addRow("%s, Enter", name) << placement << int(Qt::Key_Return);
        }
    }

    void keyboardReturnsToTheSquareAfterTheBox()
    {
        QFETCH(BoxPlacement, placement);
        QFETCH(int, key);
        setBoxPlacement(placement);
        FormDriver game(true);
        QVERIFY(game.exposed);
        reach(game, Moment::BoxOpen);
        auto* square = control<SquareArea>(*game.form, "img_2");
        square->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), square);
        bool closed = false;
        whenBoxOpens([&](QMessageBox* box) {
            QTRY_VERIFY(box->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            closed = !box->isVisible();
        });
        QTest::keyClick(square, Qt::Key_Space);
        QVERIFY(closed);
        QTRY_COMPARE(QApplication::focusWidget(), square);
        QTest::keyClick(square, Qt::Key_Right);  // and the arrows go on from there
        QTRY_COMPARE(QApplication::focusWidget(), control<SquareArea>(*game.form, "img_3"));
    }

    void pressActsOnlyWhereAMousePlayerCould_data()
    {
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<QString>("control");
        const QList<std::pair<Moment, const char*>> moments{
            {Moment::Loading, "loading"},
            {Moment::Choice1, "choice of player 1"},
            {Moment::Choice1Chosen, "player 1 has chosen"},
            {Moment::Choice2, "choice of player 2"},
            {Moment::Placing, "board, setting down"},
            {Moment::PieceInHand, "board, piece in hand"},
            {Moment::End, "end screen"},
        };
        for (const auto& [moment, name] : moments)
            for (const QString& control : kControls)
                QTest::addRow("%s: %s", name, qPrintable(control)) << moment << control;
    }

    void pressActsOnlyWhereAMousePlayerCould()
    {
        QFETCH(Moment, moment);
        QFETCH(QString, control);
        FormDriver pressed;
        QVERIFY(pressed.exposed);
        reach(pressed, moment);
        QWidget* target = pressed.form->findChild<QWidget*>(control);
        QVERIFY(target);
        const bool acts = clickable(moment).contains(control);

        const QAccessible::State state = QAccessible::queryAccessibleInterface(target)->state();
        // The states tell an assistive client whether the control can act, and why not.
        QCOMPARE(!state.invisible && !state.disabled, acts);

        const QStringList before = snapshot(pressed);
        press(target);
        if (!acts) {
            QCOMPARE(snapshot(pressed), before);
            return;
        }
        FormDriver clicked;
        QVERIFY(clicked.exposed);
        reach(clicked, moment);
        QCOMPARE(snapshot(clicked), before);
        clicked.click(clickPoint(clicked.form->findChild<QWidget*>(control)));
        QCOMPARE(snapshot(pressed), snapshot(clicked));
    }

    void onlyTheBoxActsWhileItIsOpen_data() { placements(); }

    // While "Dette er ikke din!" is open only the box acts: no move under it,
    // no second box over it, whether pressed, clicked or keyed, and its own
    // "OK" closes it.
    void onlyTheBoxActsWhileItIsOpen()
    {
        QFETCH(BoxPlacement, placement);
        setBoxPlacement(placement);
        FormDriver game(true);
        QVERIFY(game.exposed);
        reach(game, Moment::BoxOpen);
        const QStringList before = snapshot(game);
        QStringList changed;
        int mostBoxes = 0;
        bool boxOkClosed = false;
        QPointer<QMessageBox> first;
        // A second box would wait in its own loop: close it from there, and count it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            mostBoxes = std::max(mostBoxes, openBoxes());
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && first && box != first && box->isVisible())
                    box->reject();
        });
        watch.start(5);
        whenBoxOpens([&](QMessageBox* box) {
            first = box;
            for (const QString& name : kControls) {
                QWidget* target = game.form->findChild<QWidget*>(name);
                if (!QAccessible::queryAccessibleInterface(target)->state().disabled) changed << name + " available";
                press(target);
                if (snapshot(game) != before) changed << name;
            }
            game.clickSquare(1);
            game.clickSquare(7);
            control<SquareArea>(*game.form, "img_1")->setFocus();
            QTest::keyClick(game.form.get(), Qt::Key_Space);
            QTest::keyClick(control<SquareArea>(*game.form, "img_1"), Qt::Key_Return);
            if (snapshot(game) != before) changed << "mouse and keys";
            QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(box->findChild<QPushButton*>());
            QVERIFY(!ok->state().disabled);
            press(box->findChild<QPushButton*>());
            QTRY_VERIFY(!box->isVisible());
            boxOkClosed = true;
        });
        game.clickSquare(2);  // player 2's piece
        watch.stop();
        QCOMPARE(changed, QStringList());
        QCOMPARE(mostBoxes, 1);
        QVERIFY(boxOkClosed);
        QCOMPARE(snapshot(game), before);
        // The game goes on as before: player 1 lifts a piece and moves it.
        game.clickSquare(1);
        game.clickSquare(7);
        QCOMPARE(game.form->state().owned1, rules::squareBit(3) | rules::squareBit(5) | rules::squareBit(7));
        QCOMPARE(game.form->state().turn, 2);
    }

    // A press asked for at one moment and run at another acts only if it may act when it runs.
    void queuedPressIsCheckedWhenItRuns()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        reach(game, Moment::Choice1Chosen);
        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(control<PushButton>(*game.form, "btn_ok"));
        ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        control<PushButton>(*game.form, "btn_ok")->hide();  // gone before the press runs
        QCoreApplication::processEvents();
        QCOMPARE(int(game.form->choice().setup_stage), 1);
    }
};

QTEST_MAIN(InputGateTest)
#include "test_input_gate.moc"
