#pragma once

#include "game/choice_screen.h"
#include "rules/board_state.h"
#include "rules/outcome.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class BoardScreen;
class EndScreen;
class Picture;
class SquareArea;
class StartScreen;
class Timer;

// The game's one window. It passes through four screens, each of which makes
// and owns its controls: the start with its loading dots, the character
// choice, the board, and the end. The window hands the board's clicks to the
// rules and shows what they answer.
class TForm1 : public QWidget {
public:
    using MessageBox = std::function<void(const QString&)>;

    explicit TForm1(MessageBox messageBox = {});
    ~TForm1() override;

    void FormCreate();
    void tim_loadingTimer();
    void tim_playertextTimer();
    void btn_okClick();
    void btn_slutClick();
    // The click handler of the nine square areas img_1 ... img_9.
    void squareClick(int square);

    // The game as it stands, for tests and tools.
    const rules::BoardState& state() const { return m_state; }
    const ChoiceState& choice() const { return m_choice->state(); }
    Timer& tim_loading();
    Timer& tim_playertext();
    // Pieces 1..3 are player 1's, 4..6 player 2's.
    Picture* piece(int number) const;
    // Square areas 1..9.
    SquareArea* squareArea(int square) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void setColor(const QColor& color);
    void fitOnScreen();
    void showOutcomes(const rules::Outcomes& outcomes, int square);
    void showEndScreen(const rules::GameWon& won);
    void describeSquares();
    void sayAboutFocus(const QString& note);

    MessageBox m_messageBox;
    rules::BoardState m_state;
    std::unique_ptr<StartScreen> m_start;
    std::unique_ptr<ChoiceScreen> m_choice;
    std::unique_ptr<BoardScreen> m_board;
    std::unique_ptr<EndScreen> m_end;
    bool m_frameKnown = false;  // the window manager has framed the window
};
