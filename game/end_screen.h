#pragma once

#include <QString>
#include <functional>

class Label;
class PushButton;
class QWidget;

// The end screen: who won, over the start picture, and "OK" that ends the game.
class EndScreen {
public:
    // `onOk` is "OK"'s click handler.
    EndScreen(QWidget* window, std::function<void()> onOk);

    // What "OK" tells a screen reader as it takes the focus: who won and
    // `line` as part of its name, which a braille display shows, then `move`.
    void tellAbout(int winner, const QString& move, const QString& line);
    void showButton();
    void takeFocus();
    void showWinner(int winner);
    bool isShown() const;

private:
    Label* winnerLabel(int winner) const { return winner == 1 ? Lab_slut1 : Lab_slut2; }

    Label* Lab_slut1;
    Label* Lab_slut2;
    PushButton* btn_slut;
};
