#include "game/board_screen.h"

#include "game/board_geometry.h"
#include "game/square_area.h"
#include "game/square_words.h"
#include "game/window_layout.h"
#include "toolkit/controls/picture.h"

#include <algorithm>

namespace {

constexpr std::array<const char*, 6> kPieces{"img_brik1_1", "img_brik1_2", "img_brik1_3",
                                             "img_brik2_1", "img_brik2_2", "img_brik2_3"};

}  // namespace

BoardScreen::BoardScreen(QWidget* window, std::function<void(int square)> onSquareClick) : imglst_pics(81, 73)
{
    img_bg = layout::makePicture(window, "img_bg");
    img_bg->readForEachPaint();
    for (int i = 0; i < 6; ++i) m_pieces[i] = layout::makePicture(window, kPieces[i]);
    for (int square = 1; square <= 9; ++square) {
        SquareArea* area = layout::makeSquareArea(window, square);
        area->setOnClick([onSquareClick, square] { onSquareClick(square); });
        m_squares[square - 1] = area;
    }
    imglst_pics.setStripFile(QStringLiteral(":/assets/pieces.png"));
}

void BoardScreen::putPiecesOffBoard()
{
    for (Picture* piece : m_pieces) {
        piece->setLeft(board::kOffBoard);
        piece->setTop(board::kOffBoard);
    }
}

void BoardScreen::showPicture() { img_bg->show(); }

void BoardScreen::dealPieces(int character1, int character2)
{
    for (int number = 1; number <= 6; ++number) {
        const int cell = (number <= 3 ? character1 : character2) - 1;
        piece(number)->drawOnCanvas([this, cell](QImage& canvas) { imglst_pics.draw(canvas, 0, 0, cell); });
    }
    imglst_pics.releaseStrip();  // each piece has its own picture now
}

void BoardScreen::openSquares()
{
    for (SquareArea* area : m_squares) area->show();
    // The keyboard starts on the first square, so that the arrows work at
    // once; placed there, not moved there by a key, it shows no frame yet.
    // After this event: a screen reader hears the new title before the focus.
    QMetaObject::invokeMethod(
        m_squares[0],
        [first = m_squares[0]] {
            const QWidget* focus = first->window()->focusWidget();
            if (first->isVisible() && (!focus || !focus->isVisible())) first->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void BoardScreen::placePiece(int number, int square)
{
    piece(number)->setLeft(board::square_pos[square].x);
    piece(number)->setTop(board::square_pos[square].y);
}

// Its row stays: a piece put back is placed anew anyway.
void BoardScreen::liftPiece(int number) { piece(number)->setLeft(board::kOffBoard); }

void BoardScreen::describeSquares(const rules::BoardState& state, const QString& character1, const QString& character2)
{
    for (SquareArea* area : m_squares) area->setContent(squareWords(state, area->square(), character1, character2));
}

QString BoardScreen::spokenSquare(int square) const
{
    return square >= 1 && square <= 9 ? squareArea(square)->spokenName() : QString();
}

bool BoardScreen::hide()
{
    for (Picture* picture : m_pieces) picture->hide();
    img_bg->hide();
    return std::ranges::any_of(m_squares, [](SquareArea* area) { return area == area->window()->focusWidget(); });
}

void BoardScreen::closeToKeyboard()
{
    for (SquareArea* area : m_squares) area->setFocusPolicy(Qt::NoFocus);
}
