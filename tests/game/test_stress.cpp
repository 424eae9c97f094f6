// Thousands of random mouse presses, releases, clicks and double clicks
// anywhere in the window, and timer ticks, from the start screen on; after
// each one the game state and what the window shows must agree.
#include "form_driver.h"
#include "rules/game.h"
#include "toolkit/controls/panel.h"

#include <QTest>
#include <random>

namespace {

// Empty when the window shows what the state says, else what is wrong.
QString disagreement(TForm1& form)
{
    // The checks go from setup through the end screen to play, and the first mismatch is returned.
    // A reference is enough, as nothing in here changes the state.
    const rules::BoardState& s = form.state();
    const bool choosing = int(form.choice().setup_stage) == 1 || int(form.choice().setup_stage) == 2;
    bool anyChecked = false;
    for (const RadioButton* radio : {control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_quib"),
                                     control<RadioButton>(form, "rb_plonder"), control<RadioButton>(form, "rb_fesk")})
        anyChecked |= radio->isChecked();
    // Must hold in both directions: OK is shown with a checked character in stage 1 or 2, and at
    // no other time.
    if (control<PushButton>(form, "btn_ok")->isVisible() != (choosing && anyChecked))
        return "OK button out of step with the choice";
    // Returns before the board checks, which only make sense once both characters are chosen.
    if (int(form.choice().setup_stage) < 3) {
        if (!control<Picture>(form, "img_bg")->isHidden() || !control<SquareArea>(form, "img_1")->isHidden())
            return "board shown before the choice is done";
        // The panel must be hidden exactly while loading ticks. With loading over and the panel
        // still hidden, both sides are true and the mismatch is reported.
        if (control<Panel>(form, "pan_choice")->isHidden() == !form.tim_loading().isTicking())
            return "choice panel out of step with loading";
        return {};
    }
    if (form.choice().char1 == form.choice().char2 || form.choice().char1 == 0)
        return "both players have the same character";
    // Stands before the winner check, so the title has to name the player to move on the end
    // screen too.
    if (form.windowTitle() != QStringLiteral("Dered & Vidud: Spiller %1\u00b4s tur").arg(s.turn))
        return "caption does not name the player to move";
    // Both tests are needed: with owned1 = 1 and owned2 = 1 the sum is 2, which could match a
    // wrong occupied, but the shared bit gives it away.
    if (s.occupied != s.owned1 + s.owned2 || (s.owned1 & s.owned2)) return "masks broken";
    if (s.winner != 0) {
        for (int piece = 1; piece <= 6; ++piece)
            if (!form.piece(piece)->isHidden()) return "a piece is shown on the end screen";
        if (control<Label>(form, "Lab_slut1")->isVisible() == control<Label>(form, "Lab_slut2")->isVisible())
            return "not exactly one winner label";
        // Exactly one label is visible at this point, so looking at the second settles which.
        if (control<Label>(form, "Lab_slut2")->isVisible() != (s.winner == 2)) return "the wrong winner label";
        return control<PushButton>(form, "btn_slut")->isVisible() ? QString() : "no OK on the end screen";
    }
    if (!control<Label>(form, "Lab_slut1")->isHidden() || !control<Label>(form, "Lab_slut2")->isHidden())
        return "winner label during play";
    const int inHand = rules::pieceInHand(s);
    // Indexed by piece number 1 to 6; entry 0 stays unused.
    bool onBoard[7] = {};
    for (int square = 1; square <= 9; ++square) {
        const int piece = s.board[square];
        if (piece == 0) continue;
        onBoard[piece] = true;
        const QPoint at = form.piece(piece)->pos();
        // A lifted piece still has its number in board[], but its widget waits at kOffBoard. Only
        // x is fixed there, so its own y is taken over and cannot fail.
        const QPoint expected = piece == inHand ? QPoint(board::kOffBoard, at.y())
                                                : QPoint(board::square_pos[square].x, board::square_pos[square].y);
        if (at != expected || form.piece(piece)->isHidden())
            return QStringLiteral("piece %1 on square %2 is shown at (%3, %4)")
                .arg(piece)
                .arg(square)
                .arg(at.x())
                .arg(at.y());
    }
    // Covers the pieces not yet set down, which the loop over the squares never meets.
    for (int piece = 1; piece <= 6; ++piece)
        if (!onBoard[piece] && form.piece(piece)->x() != board::kOffBoard)
            return QStringLiteral("piece %1 is shown but stands nowhere").arg(piece);
    return {};
}

}  // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void randomInputKeepsWindowAndStateInStep()
    {
        // A fixed seed repeats the same events with the same standard library, so a reported event
        // number can be reached again.
        std::mt19937 random(4711);
        // Both ends are included.
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        auto game = std::make_unique<FormDriver>();
        QVERIFY(game->exposed);
        int gamesEnded = 0;
        int messages = 0;
        for (int event = 0; event < 25000; ++event) {
            // Fetched anew for each event, since the driver and its form are replaced after a
            // finished game.
            TForm1& form = *game->form;
            // Half the clicks aim at something that matters, the rest go anywhere.
            QPoint at(pick(0, 498), pick(0, 504));
            if (pick(0, 1) == 0) {
                // 0 to 8 are squares 1 to 9, 9 and 10 a radio button, 11 and 12 the two OK
                // buttons. The target may be hidden just then; the event goes to that point all
                // the same.
                const int target = pick(0, 12);
                if (target < 9) {
                    const board::Point p = board::square_pos[target + 1];
                    // Offsets up to 80 and 72 stay within the 81 x 73 pixels of a piece.
                    at = QPoint(p.x + pick(0, 80), p.y + pick(0, 72));
                } else if (target < 11) {
                    QWidget* radios[] = {control<RadioButton>(form, "rb_zanbo"), control<RadioButton>(form, "rb_quib"),
                                         control<RadioButton>(form, "rb_plonder"),
                                         control<RadioButton>(form, "rb_fesk")};
                    QWidget* radio = radios[pick(0, 3)];
                    at = radio->mapTo(&form, QPoint(pick(0, radio->width() - 1), pick(0, radio->height() - 1)));
                } else {
                    at = (target == 11 ? control<PushButton>(form, "btn_ok") : control<PushButton>(form, "btn_slut"))
                             ->geometry()
                             .center();
                }
            }
            // Out of 100: 55 clicks, 10 lone presses, 10 lone releases, 7 double clicks, 3 right
            // clicks and 15 ticks. Presses and releases are drawn separately, so they often do not
            // pair up.
            const int action = pick(0, 99);
            if (action < 55)
                QTest::mouseClick(game->window(), Qt::LeftButton, Qt::NoModifier, at);
            else if (action < 65)
                QTest::mousePress(game->window(), Qt::LeftButton, Qt::NoModifier, at);
            else if (action < 75)
                QTest::mouseRelease(game->window(), Qt::LeftButton, Qt::NoModifier, at);
            else if (action < 82)
                QTest::mouseDClick(game->window(), Qt::LeftButton, Qt::NoModifier, at);
            else if (action < 85)
                QTest::mouseClick(game->window(), Qt::RightButton, Qt::NoModifier, at);
            else if (form.tim_loading().isTicking())
                form.tim_loadingTimer();
            else if (form.tim_playertext().isTicking())
                form.tim_playertextTimer();
            // Lets queued events and due timers run 125 times in all, without the cost of doing so
            // after each event.
            if (event % 200 == 0) QCoreApplication::processEvents();

            if (!form.isVisible()) {  // "OK" on the end screen
                QVERIFY2(form.state().winner != 0, "the window closed before the game was won");
                ++gamesEnded;
                // Has to be added before the driver is replaced, as its messages go with it.
                messages += game->messages.size();
                game = std::make_unique<FormDriver>();
                QVERIFY(game->exposed);
                // form refers to the window just destroyed, so the comparison below must be
                // skipped.
                continue;
            }
            const QString wrong = disagreement(form);
            if (!wrong.isEmpty())
                QFAIL(qPrintable(QStringLiteral("after event %1 (action %2 at %3, %4): %5")
                                     .arg(event)
                                     .arg(action)
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(wrong)));
        }
        qInfo("%d games played to the end, %d messages answered", gamesEnded, messages);
        // Without these two checks the test could pass without ever reaching an end screen or a
        // refusal. Messages count only from games that were finished.
        QVERIFY(gamesEnded > 0);
        QVERIFY(messages > 0);
    }
};

QTEST_MAIN(StressTest)
#include "test_stress.moc"
