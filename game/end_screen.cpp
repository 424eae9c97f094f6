/*
 * Builds the two winner labels and the closing button, and offers separate steps to word, show and
 * focus them, so TForm1::showEndScreen can hide the board in between.
 */
#include "game/end_screen.h"

#include "game/window_layout.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/push_button.h"

EndScreen::EndScreen(QWidget* window, std::function<void()> onOk)
{
    Lab_slut1 = layout::makeLabel(window, "Lab_slut1");
    Lab_slut2 = layout::makeLabel(window, "Lab_slut2");
    btn_slut = layout::makePushButton(window, "btn_slut");
    btn_slut->setOnClick(std::move(onOk));
}

void EndScreen::tellAbout(int winner, const QString& move, const QString& line)
{
    // Must be set before takeFocus(), as a screen reader reads the name when the focus arrives.
    btn_slut->setSpokenNote(winnerLabel(winner)->displayText() + u' ' + line);
    // An empty move stays empty instead of becoming a lone full stop.
    btn_slut->setSpokenDescription(move.isEmpty() ? move : move + u'.');
}

void EndScreen::showButton() { btn_slut->show(); }

void EndScreen::takeFocus() { btn_slut->setFocus(Qt::TabFocusReason); }

void EndScreen::showWinner(int winner) { winnerLabel(winner)->show(); }

bool EndScreen::isShown() const { return btn_slut->isVisible(); }
