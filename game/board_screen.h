#pragma once

#include "rules/board_state.h"
#include "toolkit/controls/image_list.h"

#include <QString>
#include <array>
#include <functional>

class Picture;
class QWidget;
class SquareArea;

// The board: its picture, the six pieces (1..3 player 1's, 4..6 player 2's)
// wherever the rules put them, and the nine square areas above them that take
// the clicks.
class BoardScreen {
public:
    // `onSquareClick` gets the square (1..9) of every click on a square area.
    BoardScreen(QWidget* window, std::function<void(int square)> onSquareClick);

    // Every piece off the board, as before its first set-down.
    void putPiecesOffBoard();
    void showPicture();
    // Draws each player's character (1..4) on their three pieces.
    void dealPieces(int character1, int character2);
    // The square areas take clicks from now on.
    void openSquares();

    void placePiece(int piece, int square);
    void liftPiece(int piece);

    // Tells screen readers what stands on each square now.
    void describeSquares(const rules::BoardState& state, const QString& character1, const QString& character2);
    // "Felt 5, Spiller 1´s brik, Mosse Tut"; empty for no square.
    QString spokenSquare(int square) const;

    // The picture and the pieces go; true when a square has the window's keyboard focus.
    bool hide();
    // The squares stay for the mouse, but Tab no longer reaches them.
    void closeToKeyboard();

    Picture* piece(int number) const { return m_pieces[number - 1]; }
    SquareArea* squareArea(int square) const { return m_squares[square - 1]; }

private:
    Picture* img_bg;
    std::array<Picture*, 6> m_pieces{};      // img_brik1_1 ... img_brik2_3
    std::array<SquareArea*, 9> m_squares{};  // img_1 ... img_9
    ImageList imglst_pics;
};
