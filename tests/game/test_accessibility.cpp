#include "form_driver.h"
#include "game/square_area.h"
#include "game/square_words.h"
#include "message_box_watch.h"
#include "rules/game.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/panel.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <cmath>

namespace {

const QString kTurn1 = QStringLiteral("Dered & Vidud: Spiller 1\u00b4s tur");
const QString kTurn2 = QStringLiteral("Dered & Vidud: Spiller 2\u00b4s tur");

QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Window: return "window";
    case QAccessible::Pane: return "panel";
    case QAccessible::StaticText: return "label";
    case QAccessible::Graphic: return "image";
    case QAccessible::RadioButton: return "radio button";
    case QAccessible::CheckBox: return "check box";
    case QAccessible::PushButton: return "push button";
    case QAccessible::AlertMessage: return "alert";
    case QAccessible::Grouping: return "grouping";
    default: return QString("role 0x%1").arg(int(role), 0, 16);
    }
}

// What a screen reader finds in a window: one line per shown control, in the
// order it finds them, with its role, "its name", [its states] and - its
// description, which a screen reader says after the rest.
QStringList readWindow(QWidget* window)
{
    QStringList lines;
    std::function<void(QAccessibleInterface*, int)> read = [&](QAccessibleInterface* node, int depth) {
        const QAccessible::State state = node->state();
        if (state.invisible) return;
        QStringList states;
        if (state.focusable) states << "focusable";
        if (state.checkable) states << (state.checked ? "checked" : "unchecked");
        if (state.disabled) states << "unavailable";
        const QString description = node->text(QAccessible::Description);
        lines << QString(depth * 2, u' ') + roleName(node->role()) + " \"" + node->text(QAccessible::Name) + "\"" +
                     (states.isEmpty() ? QString() : " [" + states.join(", ") + "]") +
                     (description.isEmpty() ? QString() : " - " + description);
        for (int i = 0; i < node->childCount(); ++i) read(node->child(i), depth + 1);
    };
    read(QAccessible::queryAccessibleInterface(window), 0);
    return lines;
}

const QStringList kChoiceTop{
    R"(window "Dered & Vidud")",
    R"(  label "Player 1")",
    R"(  label "Flimmerholt")",
    R"(  label "Dered &  Vidud")",
    R"(  panel "Player 1, Vælg din brik")",
    R"(    image "Mosse Tut")",
    R"(    image "Pille Skævhue")",
    R"(    image "Fætter Brasko")",
    R"(    image "Kvik Gedden")",
    R"(    label "Vælg din brik")",
};

QStringList emptyBoard(const QString& title)
{
    QStringList lines{"window \"" + title + "\""};
    for (int square = 1; square <= 9; ++square)
        lines << QString("  push button \"Felt %1, tom\" [focusable]").arg(square);
    return lines;
}

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A game window with the real message box.
struct KeyboardGame {
    TForm1 form{showMessageBox};

    KeyboardGame()
    {
        form.show();
        form.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&form); }
    // Keys go to the window, which hands them to its focus widget, as the keyboard's do.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form.windowHandle(), key, modifiers);
    }
    // The rest of the loading animation at once.
    void finishLoading()
    {
        form.tim_loading().setEnabled(false);
        while (control<Panel>(form, "pan_choice")->isHidden()) form.tim_loadingTimer();
    }
    SquareArea* focusedSquare() const { return dynamic_cast<SquareArea*>(QApplication::focusWidget()); }
    // Whether a square shows the yellow focus frame, which runs 6 pixels inside its left edge.
    bool frameShown()
    {
        const QImage window = form.grab().toImage();
        for (int square = 1; square <= 9; ++square) {
            const QRect area = form.squareArea(square)->geometry();
            if (window.pixelColor(area.left() + 6, area.center().y()) == QColor(Qt::yellow)) return true;
        }
        return false;
    }
    // Walks the focus from the focused square to another one with the arrow keys.
    void arrowTo(int square)
    {
        const int from = focusedSquare()->square() - 1;
        const int to = square - 1;
        for (int i = from % 3; i < to % 3; ++i) key(Qt::Key_Right);
        for (int i = from % 3; i > to % 3; --i) key(Qt::Key_Left);
        for (int i = from / 3; i < to / 3; ++i) key(Qt::Key_Down);
        for (int i = from / 3; i > to / 3; --i) key(Qt::Key_Up);
    }
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void startAndChoiceScreensAreRead()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        form.tim_loading().setEnabled(false);  // its ticks come from the test
        const QString dots = control<Label>(form, "lab_dots")->caption();
        // The start picture is decoration; the dots are read as they grow. The
        // window says what it shows, "Loading", as it opens.
        QCOMPARE(readWindow(&form), (QStringList{
                                        R"(window "Dered & Vidud" - Loading)",
                                        R"(  label "Flimmerholt")",
                                        R"(  label "Dered &  Vidud")",
                                        R"(  label "Loading")",
                                        "  label \"" + dots + "\"",
                                    }));
        form.tim_loadingTimer();
        form.tim_loadingTimer();
        QCOMPARE(readWindow(&form).last(), "  label \"" + dots + "..\"");

        while (control<Panel>(form, "pan_choice")->isHidden()) form.tim_loadingTimer();
        form.tim_playertext().setEnabled(false);  // the blinking name holds still, shown
        form.tim_playertextTimer();
        const QStringList radiosPlayer1{
            R"(    radio button "Mosse Tut" [focusable, unchecked])",
            R"(    radio button "Pille Skævhue" [focusable, checked])",
            R"(    radio button "Fætter Brasko" [focusable, unchecked])",
            R"(    radio button "Kvik Gedden" [focusable, unchecked])",
            R"(  push button "OK" [focusable])",
        };
        game.click(control<RadioButton>(form, "rb_quib"));
        QCOMPARE(readWindow(&form), kChoiceTop + radiosPlayer1);

        game.click(control<PushButton>(form, "btn_ok"));
        // The panel is named after the labels about it, whose turn it is too.
        QStringList player2 = kChoiceTop;
        player2[1] = R"(  label "Player 2")";
        player2[4] = R"(  panel "Player 2, Vælg din brik")";
        player2 << R"(    radio button "Mosse Tut" [focusable, unchecked])"
                << R"(    radio button "Pille Skævhue" [focusable, unchecked, unavailable])"
                << R"(    radio button "Fætter Brasko" [focusable, unchecked])"
                << R"(    radio button "Kvik Gedden" [focusable, unchecked])";
        QCOMPARE(readWindow(&form), player2);
    }

    void boardAndEndScreensAreRead()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        game.startGame(control<RadioButton>(form, "rb_quib"), control<RadioButton>(form, "rb_fesk"));
        // The board and the pieces are pictures only; the squares tell what stands on them.
        QCOMPARE(readWindow(&form), emptyBoard(kTurn1));

        for (int square : {1, 2, 3, 4, 5, 6, 1}) game.clickSquare(square);
        const QString p1 = "Spiller 1´s brik, Pille Skævhue";
        const QString p2 = "Spiller 2´s brik, Kvik Gedden";
        QCOMPARE(readWindow(&form), (QStringList{
                                        "window \"" + kTurn1 + "\"",
                                        "  push button \"Felt 1, " + p1 + ", i hånden\" [focusable]",
                                        "  push button \"Felt 2, " + p2 + "\" [focusable]",
                                        "  push button \"Felt 3, " + p1 + "\" [focusable]",
                                        "  push button \"Felt 4, " + p2 + "\" [focusable]",
                                        "  push button \"Felt 5, " + p1 + "\" [focusable]",
                                        "  push button \"Felt 6, " + p2 + "\" [focusable]",
                                        R"(  push button "Felt 7, tom" [focusable])",
                                        R"(  push button "Felt 8, tom" [focusable])",
                                        R"(  push button "Felt 9, tom" [focusable])",
                                    }));
        // Lifting another piece puts the first one down again; setting it down ends the lift.
        game.clickSquare(3);
        QVERIFY(readWindow(&form).contains("  push button \"Felt 1, " + p1 + "\" [focusable]"));
        QVERIFY(readWindow(&form).contains("  push button \"Felt 3, " + p1 + ", i hånden\" [focusable]"));
        game.clickSquare(9);  // 1, 5, 9: player 1's diagonal
        QCOMPARE(form.state().winner, 1);
        // The squares still tell the last position, but the keyboard no longer
        // stops on them; the end screen's OK, which takes the focus, tells who
        // won and the line in its name (a braille display shows that), then the
        // winning move.
        const QString endButton =
            R"(  push button "OK. Spiller 1 vinder! Tre på stribe: felt 1, 5 og 9." [focusable] - Felt 9, )" + p1 + ".";
        QCOMPARE(readWindow(&form), (QStringList{
                                        "window \"" + kTurn2 + "\"",
                                        "  push button \"Felt 1, " + p1 + "\"",
                                        "  push button \"Felt 2, " + p2 + "\"",
                                        R"(  push button "Felt 3, tom")",
                                        "  push button \"Felt 4, " + p2 + "\"",
                                        "  push button \"Felt 5, " + p1 + "\"",
                                        "  push button \"Felt 6, " + p2 + "\"",
                                        R"(  push button "Felt 7, tom")",
                                        R"(  push button "Felt 8, tom")",
                                        "  push button \"Felt 9, " + p1 + "\"",
                                        R"(  label "Spiller 1 vinder!")",
                                        endButton,
                                    }));
    }

    // Player 1 moves, and player 2 wins with the line left from the setting
    // down: the end names the move, then the winner and that line.
    void endTellsALineLeftFromTheSettingDown()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        game.startGame(control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_quib"));
        for (int square : {1, 2, 3, 5, 4, 8, 1, 6}) game.clickSquare(square);
        QCOMPARE(form.state().winner, 2);
        QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(control<PushButton>(form, "btn_slut"));
        QCOMPARE(ok->text(QAccessible::Name), "OK. Spiller 2 vinder! Tre på stribe: felt 2, 5 og 8.");
        QCOMPARE(ok->text(QAccessible::Description), "Felt 6, Spiller 1´s brik, Mosse Tut.");
    }

    // Why a click changed nothing, in the words a screen reader then says.
    void refusalsSayWhy_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("square");
        QTest::addColumn<QString>("why");
        QTest::newRow("occupied while setting down") << QList<int>{1} << 1 << "optaget";
        QTest::newRow("empty, nothing in hand")
            << QList<int>{1, 2, 3, 5, 4, 8} << 9 << "tag først en af dine egne brikker op";
        QTest::newRow("the piece in hand again") << QList<int>{1, 2, 3, 5, 4, 8, 1} << 1 << "sæt den på et tomt felt";
    }

    void refusalsSayWhy()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, square);
        QFETCH(QString, why);
        FormDriver game;
        QVERIFY(game.exposed);
        game.startGame(control<RadioButton>(*game.form, "rb_zanbo"), control<RadioButton>(*game.form, "rb_quib"));
        for (int click : clicks) game.clickSquare(click);
        const rules::BoardState before = game.form->state();
        rules::BoardState copy = before;
        const rules::Outcomes told = rules::clickSquare(copy, square);
        game.clickSquare(square);
        QCOMPARE(game.form->state().board, before.board);
        QCOMPARE(game.form->state().turn, before.turn);
        QCOMPARE(told.size(), size_t(1));
        const auto* unchanged = std::get_if<rules::NothingHappened>(&told.front());
        QVERIFY(unchanged);
        QCOMPARE(unchangedWords(unchanged->why), why);
    }

    void messageBoxIsAnAlertWithItsText()
    {
        // Read while the box is open, checked once it has closed.
        QAccessible::Role role = QAccessible::NoRole;
        QString description;
        QString value;
        QStringList lines;
        whenBoxOpens([&](QMessageBox* box) {
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
            role = alert->role();
            description = alert->text(QAccessible::Description);
            value = alert->text(QAccessible::Value);
            lines = readWindow(box);
            box->accept();
        });
        showMessageBox(QStringLiteral("Dette er ikke din!"));
        QVERIFY(!openMessageBox());
        QCOMPARE(role, QAccessible::AlertMessage);
        // Its OK, which takes the focus, says the text as part of its name, so
        // that a braille display shows it there; the label, which says the
        // same, is left out, and so is a description: a screen reader would
        // say the text twice.
        QCOMPARE(value, QStringLiteral("Dette er ikke din!"));
        QCOMPARE(description, QString());
        QCOMPARE(lines, (QStringList{
                            R"(alert "Dered & Vidud")",
                            R"(  grouping "")",
                            R"(    push button "OK. Dette er ikke din!" [focusable])",
                        }));
    }

    void squareActionDoesWhatAClickDoes()
    {
        // The same game twice: clicked with the mouse, and pressed through the squares' default action.
        FormDriver clicked;
        FormDriver pressed;
        QVERIFY(clicked.exposed && pressed.exposed);
        clicked.startGame(control<RadioButton>(*clicked.form, "rb_zanbo"),
                          control<RadioButton>(*clicked.form, "rb_plonder"));
        pressed.startGame(control<RadioButton>(*pressed.form, "rb_zanbo"),
                          control<RadioButton>(*pressed.form, "rb_plonder"));
        // Placing, the opponent's piece refused, a lift, a second lift, a set-down, then a line for player 2.
        for (int square : {1, 2, 3, 5, 4, 9, 2, 1, 3, 6, 9, 8}) {
            clicked.clickSquare(square);
            QAccessibleInterface* area = QAccessible::queryAccessibleInterface(pressed.form->squareArea(square));
            QAccessibleActionInterface* actions = area->actionInterface();
            QVERIFY(actions);
            QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
            const int clickedBefore = pressed.form->state().click_square;
            const qsizetype messagesBefore = pressed.messages.size();
            actions->doAction(QAccessibleActionInterface::pressAction());
            // The client's call returns before the square acts, so a message box cannot hold it up.
            QCOMPARE(pressed.form->state().click_square, clickedBefore);
            QCOMPARE(pressed.messages.size(), messagesBefore);
            QTRY_COMPARE(pressed.form->state().click_square, square);

            const TForm1& a = *clicked.form;
            const TForm1& b = *pressed.form;
            QCOMPARE(b.state().board, a.state().board);
            QCOMPARE(b.state().occupied, a.state().occupied);
            QCOMPARE(b.state().owned1, a.state().owned1);
            QCOMPARE(b.state().owned2, a.state().owned2);
            QCOMPARE(b.state().turn, a.state().turn);
            QCOMPARE(b.state().next_piece1, a.state().next_piece1);
            QCOMPARE(b.state().next_piece2, a.state().next_piece2);
            QCOMPARE(b.state().lifted_square, a.state().lifted_square);
            QCOMPARE(b.state().winner, a.state().winner);
            QCOMPARE(b.windowTitle(), a.windowTitle());
            QCOMPARE(pressed.messages, clicked.messages);
            for (int piece = 1; piece <= 6; ++piece) {
                QCOMPARE(b.piece(piece)->pos(), a.piece(piece)->pos());
                QCOMPARE(b.piece(piece)->isHidden(), a.piece(piece)->isHidden());
            }
            QCOMPARE(area->text(QAccessible::Name),
                     QAccessible::queryAccessibleInterface(a.squareArea(square))->text(QAccessible::Name));
        }
        QCOMPARE(pressed.messages, QStringList{"Dette er ikke din!"});
        QCOMPARE(pressed.form->state().winner, 2);
        QVERIFY(!control<Label>(*pressed.form, "Lab_slut2")->isHidden());
    }

    void wholeGameWithTheKeyboard_data()
    {
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<int>("winner");
        // 0 stands for the opponent's piece, refused with the message box.
        QTest::newRow("player 1 wins") << QList<int>{1, 4, 3, 5, 8, 9, 8, 2} << 1;
        QTest::newRow("player 2 wins") << QList<int>{1, 2, 3, 5, 4, 8, 1, 6} << 2;
    }

    void wholeGameWithTheKeyboard()
    {
        QFETCH(QList<int>, moves);
        QFETCH(int, winner);
        KeyboardGame game;
        QVERIFY(game.ready());
        TForm1& form = game.form;
        game.finishLoading();

        // Player 1: Tab into the group, the arrows move and check, back to "OK" and press it with Enter.
        game.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<RadioButton>(form, "rb_zanbo"));
        QVERIFY(!control<RadioButton>(form, "rb_zanbo")->isChecked());
        QVERIFY(control<PushButton>(form, "btn_ok")->isHidden());
        game.key(Qt::Key_Right);
        game.key(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), control<RadioButton>(form, "rb_plonder"));
        QVERIFY(control<RadioButton>(form, "rb_plonder")->isChecked() &&
                !control<RadioButton>(form, "rb_quib")->isChecked());
        QVERIFY(!control<PushButton>(form, "btn_ok")->isHidden());
        game.key(Qt::Key_Left);
        game.key(Qt::Key_Left);
        QVERIFY(control<RadioButton>(form, "rb_zanbo")->isChecked() &&
                !control<RadioButton>(form, "rb_plonder")->isChecked());
        QCOMPARE(form.choice().chosen_name, QStringLiteral("Zanbo"));
        game.key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), control<PushButton>(form, "btn_ok"));
        game.key(Qt::Key_Return);
        QCOMPARE(int(form.choice().setup_stage), 2);
        QCOMPARE(form.choice().name1, QStringLiteral("Zanbo"));

        // Player 2 starts on the first available radio button, unchecked; the arrows pass over player 1's.
        // A screen reader hears the one reached first, then the taken character.
        auto spokenName = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        QCOMPARE(QApplication::focusWidget(), control<RadioButton>(form, "rb_quib"));
        QCOMPARE(spokenName(control<RadioButton>(form, "rb_quib")), "Pille Skævhue. Mosse Tut, ikke til rådighed");
        for (auto* radio : {control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_quib"),
                            control<RadioButton>(form, "rb_plonder"), control<RadioButton>(form, "rb_fesk")})
            QVERIFY(!radio->isChecked());
        game.key(Qt::Key_Return);  // a stray Enter chooses nothing
        QVERIFY(control<PushButton>(form, "btn_ok")->isHidden());
        game.key(Qt::Key_Left);  // round to the last
        QCOMPARE(QApplication::focusWidget(), control<RadioButton>(form, "rb_fesk"));
        QVERIFY(control<RadioButton>(form, "rb_fesk")->isChecked());
        QCOMPARE(spokenName(control<RadioButton>(form, "rb_fesk")), "Kvik Gedden. Mosse Tut, ikke til rådighed");
        game.key(Qt::Key_Right);  // round to the first available
        QCOMPARE(QApplication::focusWidget(), control<RadioButton>(form, "rb_quib"));
        QCOMPARE(spokenName(control<RadioButton>(form, "rb_quib")), "Pille Skævhue. Mosse Tut, ikke til rådighed");
        game.key(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), control<RadioButton>(form, "rb_plonder"));
        QCOMPARE(spokenName(control<RadioButton>(form, "rb_plonder")), "Fætter Brasko");
        QCOMPARE(spokenName(control<RadioButton>(form, "rb_quib")), "Pille Skævhue");
        QVERIFY(control<RadioButton>(form, "rb_plonder")->isChecked() &&
                !control<RadioButton>(form, "rb_quib")->isChecked() &&
                !control<RadioButton>(form, "rb_fesk")->isChecked());
        QVERIFY(!control<RadioButton>(form, "rb_zanbo")->isChecked());
        game.key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), control<RadioButton>(form, "rb_quib"));
        QVERIFY(!control<RadioButton>(form, "rb_quib")->isChecked());
        game.key(Qt::Key_Space);  // Space checks the focused one
        QVERIFY(control<RadioButton>(form, "rb_quib")->isChecked() &&
                !control<RadioButton>(form, "rb_plonder")->isChecked());
        game.key(Qt::Key_Tab, Qt::ShiftModifier);  // past player 1's greyed one
        QCOMPARE(QApplication::focusWidget(), control<PushButton>(form, "btn_ok"));
        game.key(Qt::Key_Space);
        QCOMPARE(int(form.choice().setup_stage), 3);
        QCOMPARE(form.choice().name2, QStringLiteral("Quib"));
        QCOMPARE(form.windowTitle(), kTurn1);

        // The board opens with the keyboard on square 1; Tab goes on, Shift+Tab
        // goes back round, the arrows walk the grid.
        QTRY_VERIFY(game.focusedSquare());
        QCOMPARE(game.focusedSquare()->square(), 1);
        game.key(Qt::Key_Tab);
        QCOMPARE(game.focusedSquare()->square(), 2);
        game.key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(game.focusedSquare()->square(), 1);
        game.key(Qt::Key_Up);
        game.key(Qt::Key_Left);  // the edge: the focus stays
        QCOMPARE(game.focusedSquare()->square(), 1);
        game.key(Qt::Key_Down);
        game.key(Qt::Key_Right);
        QCOMPARE(game.focusedSquare()->square(), 5);

        for (int i = 0; i < moves.size(); ++i) {
            game.arrowTo(moves[i]);
            game.key(i % 2 ? Qt::Key_Space : Qt::Key_Enter);
            QCOMPARE(form.state().click_square, moves[i]);
            if (form.state().winner) break;  // the focus has gone to the end screen's "OK"
            QVERIFY(game.focusedSquare());
            QCOMPARE(game.focusedSquare()->square(), moves[i]);
            if (i != 5) continue;
            // Every piece stands: the opponent's piece is refused with the box, closed each time with another key.
            const int opponents = form.state().turn == 1 ? form.state().owned2 : form.state().owned1;
            int square = 1;
            while (!(opponents & rules::squareBit(square))) ++square;
            game.arrowTo(square);
            for (Qt::Key closeWith : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
                QString text;
                bool closedByKey = false;
                whenBoxOpens([&text, &closedByKey, closeWith](QMessageBox* box) {
                    text = box->text();
                    QTest::keyClick(box->windowHandle(), closeWith);
                    closedByKey = !box->isVisible();
                });
                game.key(Qt::Key_Space);
                QCOMPARE(text, QStringLiteral("Dette er ikke din!"));
                QVERIFY2(closedByKey, qPrintable(QKeySequence(closeWith).toString()));
                // The focus comes back to the square it was on.
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.squareArea(square)));
            }
        }
        QCOMPARE(form.state().winner, winner);
        QVERIFY(!(winner == 1 ? control<Label>(form, "Lab_slut1") : control<Label>(form, "Lab_slut2"))->isHidden());

        // The focus has gone from the board to the end screen's "OK" and Tab no
        // longer reaches the squares (a square's frame stood over the end screen);
        // Enter ends the game.
        QCOMPARE(QApplication::focusWidget(), control<PushButton>(form, "btn_slut"));
        game.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<PushButton>(form, "btn_slut"));
        game.key(Qt::Key_Return);
        QVERIFY(!form.isVisible());
    }

    void focusGivenByTheProgramShowsNoFrame()
    {
        // A screen reader's user finds the focus placed on square 1 as the board
        // appears; a mouse player sees nothing of it until a key uses it.
        FormDriver mouse;
        QVERIFY(mouse.exposed);
        mouse.startGame(control<RadioButton>(*mouse.form, "rb_zanbo"), control<RadioButton>(*mouse.form, "rb_quib"));
        TForm1& form = *mouse.form;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QImage board = form.grab().toImage();
        form.squareArea(1)->setFocus(Qt::OtherFocusReason);
        QVERIFY(form.squareArea(1)->hasFocus());
        QCOMPARE(form.grab().toImage(), board);
        // Once the keyboard uses it, the frame shows (square 2 starts at x = 168).
        QTest::keyClick(form.windowHandle(), Qt::Key_Right);
        QCOMPARE(form.grab().toImage().pixelColor(174, 80), QColor(Qt::yellow));
    }

    void mousePlayerGetsNoFocusFrame()
    {
        KeyboardGame game;
        QVERIFY(game.ready());
        TForm1& form = game.form;
        game.finishLoading();
        auto click = [&](QWidget* control) {
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, control->mapTo(&form, control->rect().center()));
        };
        click(control<RadioButton>(form, "rb_zanbo"));
        click(control<PushButton>(form, "btn_ok"));
        click(control<RadioButton>(form, "rb_quib"));
        click(control<PushButton>(form, "btn_ok"));
        for (int square : {1, 2, 3, 4, 5, 6}) click(form.squareArea(square));
        QVERIFY(!game.frameShown());
        // The box for player 2's piece, closed with the mouse; the game window comes back active.
        whenBoxOpens([](QMessageBox* box) {
            QPushButton* ok = box->findChild<QPushButton*>();
            QTest::mouseClick(ok->windowHandle() ? ok->windowHandle() : box->windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(box, ok->rect().center()));
        });
        click(form.squareArea(2));
        QVERIFY(!openMessageBox());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form));
        QVERIFY2(!game.frameShown(), "a square shows the focus frame without a key");
    }

    void focusFrameShowsOnlyWithKeyboardFocus()
    {
        KeyboardGame game;
        QVERIFY(game.ready());
        TForm1& form = game.form;
        game.finishLoading();
        FormDriver mouse;  // the same board, played with the mouse only
        QVERIFY(mouse.exposed);
        mouse.startGame(control<RadioButton>(*mouse.form, "rb_zanbo"), control<RadioButton>(*mouse.form, "rb_quib"));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                          control<RadioButton>(form, "rb_zanbo")->geometry().center() +
                              control<Panel>(form, "pan_choice")->pos());
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                          control<PushButton>(form, "btn_ok")->geometry().center());
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                          control<RadioButton>(form, "rb_quib")->geometry().center() +
                              control<Panel>(form, "pan_choice")->pos());
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                          control<PushButton>(form, "btn_ok")->geometry().center());
        QCOMPARE(int(form.choice().setup_stage), 3);

        // The keyboard waits on square 1, unseen, and a click on a square takes
        // no focus: the board looks as it always has.
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(250, 250));
        mouse.clickSquare(5);
        QTRY_COMPARE(game.focusedSquare(), form.squareArea(1));
        const QImage clickedBoard = mouse.form->grab().toImage();
        QCOMPARE(form.grab().toImage(), clickedBoard);

        game.key(Qt::Key_Tab);
        game.arrowTo(5);
        const QImage framed = form.grab().toImage();
        // The frame runs just inside square 5 (from 168): black, five yellow, black.
        QCOMPARE(framed.pixelColor(172, 250), QColor(Qt::black));
        QCOMPARE(framed.pixelColor(174, 250), QColor(Qt::yellow));
        QCOMPARE(framed.pixelColor(250, 175), QColor(Qt::yellow));
        QCOMPARE(framed.pixelColor(178, 250), QColor(Qt::black));
        QCOMPARE(framed.copy(0, 0, 160, 505), clickedBoard.copy(0, 0, 160, 505));  // nothing else changes
        // Once the focus moves on, the square looks as before.
        game.key(Qt::Key_Right);
        QCOMPARE(form.grab().toImage().copy(168, 168, 160, 160), clickedBoard.copy(168, 168, 160, 160));
    }

    // A sighted keyboard player sees which round button has the keyboard: a
    // mark that stands out from the black panel (at least 3 to 1), shown once
    // a key has moved the focus and not for a click.
    void roundButtonsShowTheKeyboardFocus()
    {
        KeyboardGame game;
        QVERIFY(game.ready());
        TForm1& form = game.form;
        game.finishLoading();
        auto* brasko = control<RadioButton>(form, "rb_plonder");
        auto* gedden = control<RadioButton>(form, "rb_fesk");
        const QRect panel = control<Panel>(form, "pan_choice")->geometry();
        const QImage before = form.grab(panel).toImage();
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, brasko->geometry().center() + panel.topLeft());
        QCOMPARE(QApplication::focusWidget(), brasko);
        const QImage clicked = form.grab(panel).toImage();
        QCOMPARE(clicked.copy(gedden->geometry()), before.copy(gedden->geometry()));  // no mark for a click

        game.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), gedden);
        const QImage focused = form.grab(panel).toImage();
        const QRect area = gedden->geometry();
        int marked = 0;
        double weakest = 21;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (focused.pixelColor(x, y) != clicked.pixelColor(x, y) && clicked.pixelColor(x, y) == Qt::black) {
                    ++marked;
                    weakest = std::min(weakest, contrast(focused.pixelColor(x, y), Qt::black));
                }
        QVERIFY2(marked >= 40, qPrintable(QString("%1 pixels mark the focus").arg(marked)));
        QVERIFY2(weakest >= 3, qPrintable(QString("the focus mark has a contrast of %1 to 1").arg(weakest)));

        // "OK" has its frame drawn in the highlight colour, which stands out
        // from the black around the button as well.
        auto* ok = control<PushButton>(form, "btn_ok");
        const QImage plain = form.grab(ok->geometry()).toImage();
        game.key(Qt::Key_Tab);  // round from the last round button
        QCOMPARE(QApplication::focusWidget(), ok);
        const QImage okFocused = form.grab(ok->geometry()).toImage();
        QVERIFY(okFocused != plain);
        for (int x = 0; x < plain.width(); ++x)
            if (okFocused.pixelColor(x, plain.height() / 2) != plain.pixelColor(x, plain.height() / 2))
                QVERIFY2(contrast(okFocused.pixelColor(x, plain.height() / 2), Qt::black) >= 3,
                         qPrintable(QString("OK's focus mark at x %1").arg(x)));
    }

    // Without a screen reader too, the board opens with the keyboard on its
    // first square (no frame until a key is used): the arrows work at once.
    void arrowsWorkFromTheBoardsFirstShowing()
    {
        FormDriver mouse;
        QVERIFY(mouse.exposed);
        TForm1& form = *mouse.form;
        mouse.startGame(control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_quib"));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_COMPARE(QApplication::focusWidget(), form.squareArea(1));
        QTest::keyClick(form.windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form.squareArea(2));
        QTest::keyClick(form.windowHandle(), Qt::Key_Space);
        QCOMPARE(form.state().board[2], 1);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
