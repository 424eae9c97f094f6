#include "game/square_words.h"

QString squareWords(const rules::BoardState& state, int square, const QString& character1,
                    const QString& character2)
{
    const int piece = state.board[square];
    if (piece < 1 || piece > 6) return QStringLiteral("tom");
    const int player = piece <= 3 ? 1 : 2;
    QString words = QStringLiteral("Spiller %1\u00b4s brik, %2").arg(player).arg(player == 1 ? character1 : character2);
    // In the moving phase the mover's next piece is the one in hand (4 when none is).
    const int inHand = player == 1 ? state.next_piece1 : state.next_piece2;
    const bool lifted = state.moving == 1 && state.turn == player && inHand >= 1 && inHand <= 3 &&
                        state.lifted_square == square;
    if (lifted) words += QStringLiteral(", i h\u00e5nden");
    return words;
}
