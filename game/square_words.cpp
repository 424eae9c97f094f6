#include "game/square_words.h"

#include <QStringList>

namespace {

// In the moving phase a player's next piece is the one in hand (4 when none is).
bool holdsPiece(const rules::BoardState& state, int player)
{
    const int inHand = player == 1 ? state.next_piece1 : state.next_piece2;
    return state.moving == 1 && inHand >= 1 && inHand <= 3;
}

}  // namespace

QString squareWords(const rules::BoardState& state, int square, const QString& character1,
                    const QString& character2)
{
    const int piece = state.board[square];
    if (piece < 1 || piece > 6) return QStringLiteral("tom");
    const int player = piece <= 3 ? 1 : 2;
    QString words = QStringLiteral("Spiller %1\u00b4s brik, %2").arg(player).arg(player == 1 ? character1 : character2);
    const bool lifted = state.turn == player && holdsPiece(state, player) && state.lifted_square == square;
    if (lifted) words += QStringLiteral(", i h\u00e5nden");
    return words;
}

QString winningLineWords(const rules::BoardState& state, int player)
{
    const std::int32_t line = rules::lineOf(player == 1 ? state.owned1 : state.owned2);
    if (!line) return {};
    QStringList squares;
    for (int square = 1; square <= 9; ++square)
        if (line & rules::squareBit(square)) squares << QString::number(square);
    return QStringLiteral("Tre p\u00e5 stribe: felt %1, %2 og %3.").arg(squares[0], squares[1], squares[2]);
}

QString refusalWords(const rules::BoardState& state, int square)
{
    const bool occupied = state.occupied & rules::squareBit(square);
    if (state.moving == 0) return occupied ? QStringLiteral("optaget") : QString();
    const bool holding = holdsPiece(state, state.turn);
    if (!holding && !occupied) return QStringLiteral("tag f\u00f8rst en af dine egne brikker op");
    if (holding && state.lifted_square == square) return QStringLiteral("s\u00e6t den p\u00e5 et tomt felt");
    return {};
}
