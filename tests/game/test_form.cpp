/*
 * Drives a TForm1 with simulated mouse input and timed waits, and compares what the window shows
 * with the expected controls, pixels and rule state. Each run of a test works on a FormDriver of
 * its own, so no game carries over into the next one. finishLoading(), choose() and startGame()
 * take the form to the screen a test needs; from there form.choice() holds the setup, which ends
 * at stage 3, and form.state() holds the board. The helpers give the expected side: the controls
 * on screen, the square under a point and the portrait of a character.
 */
#include "form_driver.h"
#include "game/start_figure.h"
#include "game/start_screen.h"
#include "rules/game.h"
#include "toolkit/controls/image_list.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/core/density.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// The title names the player to move, even after the winning move. The sign before the s is
// U+00B4, an acute accent; an apostrophe in its place would make the title comparisons fail.
const QString kTurn1 = QStringLiteral("Dered & Vidud: Spiller 1\u00b4s tur");
const QString kTurn2 = QStringLiteral("Dered & Vidud: Spiller 2\u00b4s tur");

// Controls of the form that are shown and lie inside the client area.
QStringList onScreen(const TForm1& form)
{
    // Only direct children are walked, so what sits inside the panel is not listed. A piece parked
    // at (2000, 2000) drops out even when it is not hidden, because its geometry misses the client
    // area. The names come in the order of children(), which raise() and lower() change, so the
    // comparisons cover that order too.
    QStringList names;
    for (QObject* child : form.children())
        if (auto* widget = qobject_cast<QWidget*>(child);
            widget && !widget->isHidden() && widget->geometry().intersects(form.rect()))
            names << widget->objectName();
    return names;
}

// In the order in which onScreen() meets the areas, not by square number; sorting this list would
// break the comparisons.
const QStringList kSquareAreas{"img_2", "img_3", "img_6", "img_5", "img_4", "img_9", "img_8", "img_7", "img_1"};

// Which square a point of the client area belongs to during play.
int expectedSquare(int x, int y)
{
    // All four bounds are inclusive.
    struct Area {
        int square, left, right, top, bottom;
    };
    // The rectangles cover x 0 to 498 and y 0 to 504 without gap or overlap, but their edges do
    // not line up: (336, 100) belongs to square 3, while (336, 168) belongs to square 5. As
    // nothing overlaps, the first match is the only one.
    static const Area areas[] = {{1, 0, 168, 0, 168},   {2, 169, 335, 0, 167},   {3, 336, 498, 0, 167},
                                 {4, 0, 168, 169, 335}, {5, 169, 336, 168, 335}, {6, 337, 498, 168, 335},
                                 {7, 0, 168, 336, 504}, {8, 169, 336, 336, 504}, {9, 337, 498, 336, 504}};
    for (const Area& a : areas)
        if (x >= a.left && x <= a.right && y >= a.top && y <= a.bottom) return a.square;
    // Reached only for points outside the client area, such as x = 499.
    return 0;
}

QImage portrait(int character)
{
    // QImage objects are equal only if their formats agree, so the screen is converted to RGB32 as
    // well before it is compared with this.
    return QImage(QStringLiteral(":/assets/portrait%1.png").arg(character)).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot
// named without that ending. A failing QVERIFY or QCOMPARE returns from the function it stands in,
// so later steps can rely on the earlier checks.
class FormTest : public QObject {
    Q_OBJECT

private slots:
    // Looks at the form as it comes up, before the loading timer has added a dot; a long wait in
    // here would change the label and the list of controls.
    void startScreenShowsTitleAndLoading()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        QCOMPARE(onScreen(form),
                 (QStringList{"img_startbg", "lab_vimmel", "lab_krydsbolle", "lab_loading", "lab_dots"}));
        QCOMPARE(form.windowTitle(), QStringLiteral("Dered & Vidud"));
        QCOMPARE(form.size(), QSize(499, 505));
        // Equal limits keep the window from being resized, which the fixed pixel positions in
        // these tests depend on.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.pos(), QPoint(265, 143));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(control<Label>(form, "lab_krydsbolle")->displayText(), QStringLiteral("Dered &  Vidud"));
        QCOMPARE(control<Label>(form, "lab_dots")->caption(), QString());
        // Far outside the 499 x 505 client area, which is why the list above names no piece.
        for (int piece = 1; piece <= 6; ++piece) QCOMPARE(form.piece(piece)->pos(), QPoint(2000, 2000));
        QCOMPARE(int(form.choice().setup_stage), 1);

        const QImage screen = form.grab().toImage();
        // The expected picture is read through readPicture() with the start screen's surroundings,
        // so both sides can be compared pixel by pixel. (498, 504) is the last pixel of the client
        // area and shows that the picture reaches the corner.
        const QImage start = readPicture(QLatin1String(startFigure::kFile), 1, startPictureSurroundings())
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.pixel(250, 250), start.pixel(250, 250));
        QCOMPARE(screen.pixel(498, 504), start.pixel(498, 504));
    }

    void loadingDotsGrowThenTheChoiceOpens()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        // Starts with the caption found now; the loop adds one only when it differs from the last,
        // so the list is the sequence of changes and not one entry for each poll.
        QStringList seen{control<Label>(form, "lab_dots")->caption()};
        QElapsedTimer clock;
        clock.start();
        // The limit of 10 seconds ends the loop if the panel stays hidden; the list of controls
        // below then fails for want of pan_choice.
        while (control<Panel>(form, "pan_choice")->isHidden() && clock.elapsed() < 10000) {
            QTest::qWait(20);
            if (control<Label>(form, "lab_dots")->caption() != seen.last())
                seen << control<Label>(form, "lab_dots")->caption();
        }
        QCOMPARE(seen, (QStringList{"", ".", "..", "...", "...."}));
        // A lower bound only: the clock starts after the window is up, when part of the first
        // interval may have passed already.
        QVERIFY2(clock.elapsed() >= 4500, "the choice opened before the fifth tick");
        QCOMPARE(onScreen(form), (QStringList{"lab_vimmel", "lab_krydsbolle", "pan_choice"}));
        QVERIFY(!form.tim_loading().isTicking());
        QVERIFY(form.tim_playertext().isTicking());
        // The two waits must stay in this order: seen shown first and hidden afterwards, the label
        // has blinked. QTRY_VERIFY processes events while it waits, so the timer can tick.
        QTRY_VERIFY(!control<Label>(form, "lab_playertext")->isHidden());
        QTRY_VERIFY(control<Label>(form, "lab_playertext")->isHidden());
        QCOMPARE(form.grab().toImage().pixel(20, 300), QColor(Qt::black).rgb());
    }

    // Follows the setup through its stages: player 1 chooses in stage 1, player 2 in stage 2, and
    // stage 3 is the board. A click on a radio button sets chosen_name, and OK stores it as name1
    // or name2 together with the character's number.
    void charactersAreChosenInTurn()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        game.finishLoading();
        QVERIFY(control<PushButton>(form, "btn_ok")->isHidden());
        game.click(control<PushButton>(form, "btn_ok")->geometry().center());  // nothing there yet
        QCOMPARE(int(form.choice().setup_stage), 1);

        // The whole rectangle of a radio button takes the click, not only its text.
        RadioButton* quib = control<RadioButton>(form, "rb_quib");
        // A point near the right edge, away from the indicator. mapTo() turns the button's own
        // coordinates into those of the form, which click() takes.
        game.click(quib->mapTo(&form, QPoint(quib->width() - 2, quib->height() / 2)));
        QVERIFY(quib->isChecked());
        QVERIFY(!control<PushButton>(form, "btn_ok")->isHidden());
        game.click(control<RadioButton>(form, "rb_zanbo"));
        game.click(control<RadioButton>(form, "rb_plonder"));
        QVERIFY(control<RadioButton>(form, "rb_plonder")->isChecked() &&
                !control<RadioButton>(form, "rb_zanbo")->isChecked() && !quib->isChecked());
        QCOMPARE(form.choice().chosen_name, QStringLiteral("Plonder"));

        game.click(control<PushButton>(form, "btn_ok"));
        QCOMPARE(int(form.choice().setup_stage), 2);
        QCOMPARE(form.choice().name1, QStringLiteral("Plonder"));
        QCOMPARE(form.choice().char1, 3);
        QCOMPARE(control<Label>(form, "lab_playertext")->caption(), QStringLiteral("Player 2"));
        QVERIFY(control<PushButton>(form, "btn_ok")->isHidden());
        // All four must be cleared for player 2: OK is shown while one of them is checked, so a
        // leftover check would offer it before a choice was made.
        for (RadioButton* radio : {control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_quib"),
                                   control<RadioButton>(form, "rb_plonder"), control<RadioButton>(form, "rb_fesk")})
            QVERIFY(!radio->isChecked());
        QVERIFY(!control<RadioButton>(form, "rb_plonder")->isEnabled());
        game.click(control<RadioButton>(form, "rb_plonder"));  // greyed: player 2 cannot take it
        QVERIFY(!control<RadioButton>(form, "rb_plonder")->isChecked());
        QVERIFY(control<PushButton>(form, "btn_ok")->isHidden());

        game.click(control<RadioButton>(form, "rb_fesk"));
        game.click(control<PushButton>(form, "btn_ok"));
        QCOMPARE(int(form.choice().setup_stage), 3);
        QCOMPARE(form.choice().name2, QStringLiteral("Fesk"));
        QCOMPARE(form.choice().char2, 4);
        QCOMPARE(form.windowTitle(), kTurn1);
        QVERIFY(!form.tim_playertext().isTicking());
        // The panel, the titles and the start picture have to be gone, and no piece may lie inside
        // the client area yet.
        QCOMPARE(onScreen(form), QStringList{"img_bg"} + kSquareAreas);
    }

    // The buttons were laid out for a narrow indicator; with wider metrics the
    // end of "Kvik Gedden" was cut off at the button's edge.
    void everyCharacterNameFitsItsButton()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        game.finishLoading();
        game.click(control<RadioButton>(form, "rb_fesk"));  // checked and unchecked buttons alike
        const QImage screen = form.grab().toImage();
        for (RadioButton* radio : {control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_quib"),
                                   control<RadioButton>(form, "rb_plonder"), control<RadioButton>(form, "rb_fesk")}) {
            // Asks the style where the text begins instead of assuming an indicator width, so the
            // check follows the style in use. initFrom() supplies the rectangle, state and font
            // metrics the style works from.
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect text = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            const int textEnd = text.left() + QFontMetrics(radio->font()).horizontalAdvance(radio->text());
            // Keeps the last column free of text. In a button 100 wide whose text begins at 20, a
            // name may be 79 wide: 20 + 79 = 99, so it fills columns 20 to 98 and leaves 99 empty.
            QVERIFY2(textEnd <= radio->width() - 1, qPrintable(radio->text()));
            const QPoint lastColumn = radio->mapTo(&form, QPoint(radio->width() - 1, 0));
            // The measurement above is backed by the painted result: the last column must show the
            // black background from top to bottom.
            for (int y = 0; y < radio->height(); ++y)
                QVERIFY2(screen.pixelColor(lastColumn + QPoint(0, y)) == Qt::black, qPrintable(radio->text()));
        }
    }

    void piecesShowTheirCharacterInsideAWhiteBorder()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        game.startGame(control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_fesk"));
        // Player 1 sets down first, so character 1 ends up on square 1 and character 4 on square
        // 9, as the cases below expect.
        game.clickSquare(1);
        game.clickSquare(9);
        const QImage screen = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage board = QImage(":/assets/board.png").convertToFormat(QImage::Format_RGB32);
        struct Case {
            int square, character;
        };
        for (const Case c : {Case{1, 1}, Case{9, 4}}) {
            const board::Point at = board::square_pos[c.square];
            // 81 x 73 is the whole piece with its border.
            const QImage piece = screen.copy(at.x, at.y, 81, 73);
            for (int x = 0; x < 81; ++x) {
                QCOMPARE(QColor(piece.pixel(x, 0)), QColor(Qt::white));
                QCOMPARE(QColor(piece.pixel(x, 72)), QColor(Qt::white));
            }
            // The right border takes two columns, 79 and 80, the left one only column 0. That
            // leaves columns 1 to 78 and rows 1 to 71, the 78 x 71 pixels compared next.
            for (int y = 0; y < 73; ++y)
                for (int x : {0, 79, 80}) QCOMPARE(QColor(piece.pixel(x, y)), QColor(Qt::white));
            // The same rectangle is cut from both pictures, so the portrait has to be drawn
            // unscaled from the piece's top left corner, with the border over its edges.
            QCOMPARE(piece.copy(1, 1, 78, 71), portrait(c.character).copy(1, 1, 78, 71));
            // Just outside the piece the board shows.
            QCOMPARE(screen.pixel(at.x - 1, at.y - 1), board.pixel(at.x - 1, at.y - 1));
            // The piece ends at offsets 80 and 72, so 81 and 73 reach the first pixel diagonally
            // beyond it.
            QCOMPARE(screen.pixel(at.x + 81, at.y + 73), board.pixel(at.x + 81, at.y + 73));
        }
    }

    // Compares all 499 x 505 = 251,995 points with expectedSquare() while no piece stands on the
    // board, then repeats the points along the edges with real clicks.
    void everyPointOfTheBoardBelongsToOneSquare()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        game.startGame(control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_quib"));
        // The window's own hit test, for every pixel of the client area.
        for (int y = 0; y < 505; ++y)
            for (int x = 0; x < 499; ++x) {
                // Null where no child lies, which counts as a failure here.
                QWidget* hit = form.childAt(x, y);
                const QString expected = QStringLiteral("img_%1").arg(expectedSquare(x, y));
                if (!hit || hit->objectName() != expected)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) goes to %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(hit ? hit->objectName() : "nothing", expected)));
            }
        // Real clicks on the edges.
        struct Case {
            int x, y, square;
        };
        // The first ten clicks set down all six pieces, player 1 on 1, 3 and 5, player 2 on 2, 4
        // and 6, and neither has a line. The last six go to the empty squares 7, 8 and 9. A new
        // entry must not complete a line, or the later clicks would no longer be stored.
        const Case edges[] = {{168, 100, 1}, {169, 100, 2}, {335, 0, 2},   {336, 0, 3},   {498, 167, 3}, {100, 168, 1},
                              {100, 169, 4}, {200, 168, 5}, {336, 168, 5}, {337, 168, 6}, {336, 336, 8}, {168, 336, 7},
                              {169, 336, 8}, {337, 336, 9}, {0, 504, 7},   {498, 504, 9}};
        // The game goes on under them (pieces set down, taken squares, empty
        // squares with nothing in hand) without a winner, so every click is stored.
        for (const Case& c : edges) {
            game.click(c.x, c.y);
            QCOMPARE(form.state().click_square, c.square);
        }
        QCOMPARE(form.state().winner, 0);
    }

    void wholeGames_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("winner");
        // Player 1 holds 1, 3 and 8, lifts the piece on 8 and sets it on 2, which completes 1, 2,
        // 3.
        QTest::newRow("player 1 moves into the top row") << QList<int>{1, 4, 3, 5, 8, 9, 8, 2} << 1;
        // The sixth click already completes 2, 5, 8, but player 1 still moves from 1 to 6 before
        // the result is checked.
        QTest::newRow("player 2's middle column") << QList<int>{1, 2, 3, 5, 4, 8, 1, 6} << 2;
        // Player 1 moves from 3 to 7 and gets 1, 4, 7 while player 2 has 2, 5, 8 from the sixth
        // click; with both lines on the board, player 2 is the winner.
        QTest::newRow("both lines: player 2 wins") << QList<int>{1, 2, 3, 5, 4, 8, 3, 7} << 2;
    }

    void wholeGames()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, winner);
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        game.startGame(control<RadioButton>(form, "rb_quib"), control<RadioButton>(form, "rb_zanbo"));
        for (int square : clicks) {
            // Turn and lift have to be read before the click, which changes the state they come
            // from.
            const int mover = form.state().turn;
            // Tells an occupied square from an empty one but not whose piece it is, so a row must
            // not click an opponent's piece once moving is 1.
            const bool liftsOwnPiece = form.state().moving == 1 && form.state().board[square] != 0;
            game.clickSquare(square);
            // 3 - mover gives the other player: 1 becomes 2 and 2 becomes 1.
            const int named = liftsOwnPiece ? mover : 3 - mover;  // a lift keeps the turn
            QCOMPARE(form.windowTitle(), named == 1 ? kTurn1 : kTurn2);
            // A lifted piece keeps its number in board[] until it is set down; only its widget
            // leaves the board, so the square still leads to the piece.
            if (liftsOwnPiece) QCOMPARE(form.piece(form.state().board[square])->x(), board::kOffBoard);
        }
        QCOMPARE(form.state().winner, winner);
        const QString label = winner == 1 ? "Lab_slut1" : "Lab_slut2";
        // The square areas stay shown on the end screen, so the clicks further down still land on
        // them.
        QCOMPARE(onScreen(form), QStringList{"img_startbg"} + kSquareAreas + QStringList({label, "btn_slut"}));
        for (int piece = 1; piece <= 6; ++piece) QVERIFY(form.piece(piece)->isHidden());
        QCOMPARE(control<Label>(form, "Lab_slut1")->pos(), QPoint(144, 40));
        QCOMPARE(control<PushButton>(form, "btn_slut")->pos(), QPoint(216, 424));

        // The board is finished: clicks anywhere change nothing.
        const rules::BoardState end = form.state();
        for (int square = 1; square <= 9; ++square) game.clickSquare(square);
        QCOMPARE(form.state().board, end.board);
        QVERIFY(control<Label>(form, "Lab_slut1")->isHidden() || control<Label>(form, "Lab_slut2")->isHidden());

        game.click(control<PushButton>(form, "btn_slut"));
        QVERIFY(!form.isVisible());
    }

    // QT_LOGGING_RULES="dv.*=true" follows a game in a bug report: the
    // choices, every click with all it led to, the refusal, the end, the close.
    // Without rules the game says nothing.
    void theLogFollowsAWholeGameWhenAskedFor()
    {
        // A lambda without captures is needed to pass as a QtMessageHandler; it can still use a
        // static variable. Being static, the list outlives a call and is cleared first.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
                // Messages of other categories, such as Qt's own, are dropped so that they cannot
                // disturb the comparison.
                if (QByteArray(context.category).startsWith("dv."))
                    logged << context.category + QStringLiteral(": ") + text;
            });
        const auto play = [] {
            FormDriver game;
            TForm1& form = *game.form;
            game.startGame(control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_fesk"));
            for (int square : {1, 4, 2, 5, 7, 9, 4, 3, 7, 3}) game.clickSquare(square);
            game.click(control<PushButton>(form, "btn_slut"));
        };
        play();
        QCOMPARE(logged, QStringList());

        QLoggingCategory::setFilterRules(QStringLiteral("dv.*=true"));
        play();
        // Rules and handler are put back before the comparison, because a failing QCOMPARE returns
        // at once and would skip them.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
        QCOMPARE(
            logged,
            (QStringList{
                "dv.window: loaded: the character choice, player 1 chooses",
                R"(dv.window: player 1 chose 1 "Mosse Tut")",
                R"(dv.window: player 2 chose 4 "Kvik Gedden" - the board)",
                "dv.rules: square 1 clicked: piece 1 stands on square 1; player 2 to move",
                "dv.rules: square 4 clicked: piece 4 stands on square 4; player 1 to move",
                "dv.rules: square 2 clicked: piece 2 stands on square 2; player 2 to move",
                "dv.rules: square 5 clicked: piece 5 stands on square 5; player 1 to move",
                "dv.rules: square 7 clicked: piece 3 stands on square 7; player 2 to move",
                "dv.rules: square 9 clicked: piece 6 stands on square 9; all pieces set down; "
                "player 1 to move",
                "dv.rules: square 4 clicked: refused: \"Dette er ikke din!\"",
                R"(dv.window: message box: "Dette er ikke din!")",
                "dv.window: message box closed",
                "dv.rules: square 3 clicked: nothing: no piece in hand",
                "dv.rules: square 7 clicked: piece 3 lifted from square 7",
                "dv.rules: square 3 clicked: piece 3 stands on square 3; player 1 wins, line 0x7; player 2 to move",
                "dv.window: the end screen: player 1 won",
                "dv.window: the window closes",
            }));
    }

    void opponentsPieceIsRefusedWithAMessage()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        game.startGame(control<RadioButton>(form, "rb_fesk"), control<RadioButton>(form, "rb_plonder"));
        // All six pieces must be down first. Player 1 then holds 1, 3, 5 and player 2 holds 2, 4,
        // 6, so square 2 is the opponent's, and the refusal leaves player 1 to move.
        for (int square : {1, 2, 3, 4, 5, 6}) game.clickSquare(square);
        game.clickSquare(2);
        QCOMPARE(game.messages, QStringList{"Dette er ikke din!"});
        QCOMPARE(form.windowTitle(), kTurn1);
    }

    void strayInputChangesNothing()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        // Clicks on the start screen, its labels and its picture.
        for (QPoint at : {QPoint(250, 250), QPoint(200, 30), QPoint(400, 480), QPoint(0, 0)}) game.click(at);
        game.finishLoading();
        // The panel's background, its portraits and its title.
        for (QPoint at : {QPoint(80, 120), QPoint(120, 240), QPoint(200, 140), QPoint(430, 310)}) game.click(at);
        QVERIFY(control<PushButton>(form, "btn_ok")->isHidden());
        QCOMPARE(form.choice().chosen_name, QString());

        game.click(control<RadioButton>(form, "rb_zanbo"));
        game.click(control<PushButton>(form, "btn_ok"));
        game.click(control<RadioButton>(form, "rb_quib"));
        // A double click on the last "OK" opens the board and sets nothing down.
        game.doubleClick(control<PushButton>(form, "btn_ok")->geometry().center());
        QCOMPARE(int(form.choice().setup_stage), 3);
        QCOMPARE(form.state().occupied, 0);

        // A double click on a square is one click.
        game.doubleClick(QPoint(80, 80));
        // occupied is a bit mask in which square 1 is bit 0, so 1 means a piece on square 1 and
        // nowhere else.
        QCOMPARE(form.state().occupied, 1);
        QCOMPARE(form.state().turn, 2);
        // Press on one square, release on another: no click.
        QTest::mousePress(game.window(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 250));
        // (250, 250) lies in square 5 and (400, 400) in square 9, both empty, so a piece set down
        // on either would change the mask.
        QTest::mouseRelease(game.window(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 400));
        QCOMPARE(form.state().occupied, 1);
        // The right button does not play.
        QTest::mouseClick(game.window(), Qt::RightButton, Qt::NoModifier, QPoint(250, 250));
        QCOMPARE(form.state().occupied, 1);
        QVERIFY(game.messages.isEmpty());
    }

    void closingEndsTheGameOnEveryScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::newRow("start") << 0;
        QTest::newRow("choice") << 1;
        QTest::newRow("board") << 2;
        QTest::newRow("as the name blinks") << 3;
    }

    void closingEndsTheGameOnEveryScreen()
    {
        QFETCH(int, screen);
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        // Row 3 passes here as well: the name blinks on the choice screen.
        if (screen >= 1) game.finishLoading();
        if (screen == 2) game.choose(control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_fesk"));
        if (screen == 3) {
            // The close comes due together with a tick of the blinking name.
            bool closed = false;
            // Has the same interval as the blinking timer, so close() runs in the event loop close
            // to a tick instead of between two steps of the test.
            QTimer::singleShot(form.tim_playertext().interval(), Qt::PreciseTimer, [&] { closed = form.close(); });
            QTRY_VERIFY(closed);
            // Two more intervals give a tick that survived the close time to arrive before the
            // timers are checked.
            QTest::qWait(2 * form.tim_playertext().interval());
        } else {
            QVERIFY(form.close());
        }
        QVERIFY(!form.isVisible());
        QVERIFY(!form.tim_loading().isTicking());
        QVERIFY(!form.tim_playertext().isTicking());
    }
};

// Creates the application object and runs the slots. The moc output is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(FormTest)
#include "test_form.moc"
