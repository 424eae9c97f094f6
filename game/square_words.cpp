/*
 * Puts the rules' numbers into Danish words for screen readers: a square's content, a winning
 * line, and why a click changed nothing. The functions keep no state, and an empty string tells
 * the caller there is nothing to say.
 */
#include "game/square_words.h"

#include <QStringList>

QString squareWords(const rules::BoardState& state, int square, const QString& character1, const QString& character2)
{
    const int piece = state.board[square];
    // Any value outside 1 to 6 counts as an empty square.
    if (piece < 1 || piece > 6) return QStringLiteral("tom");
    const int player = piece <= 3 ? 1 : 2;
    QString words = QStringLiteral("Spiller %1\u00b4s brik, %2").arg(player).arg(player == 1 ? character1 : character2);
    // A lifted piece still stands in the board array, so it is told apart by its number.
    if (rules::pieceInHand(state) == piece) words += QStringLiteral(", i h\u00e5nden");
    return words;
}

QString lineWords(std::int32_t line)
{
    QStringList squares;
    for (int square = 1; square <= 9; ++square)
        if (line & rules::squareBit(square)) squares << QString::number(square);
    // Anything but exactly three squares gives no words, which also keeps the indexes below in
    // range.
    if (squares.size() != 3) return {};
    return QStringLiteral("Tre p\u00e5 stribe: felt %1, %2 og %3.").arg(squares[0], squares[1], squares[2]);
}

QString unchangedWords(rules::Unchanged why)
{
    switch (why) {
    case rules::Unchanged::SquareTaken: return QStringLiteral("optaget");
    case rules::Unchanged::NothingInHand: return QStringLiteral("tag f\u00f8rst en af dine egne brikker op");
    case rules::Unchanged::AlreadyInHand: return QStringLiteral("s\u00e6t den p\u00e5 et tomt felt");
    // Empty, so TForm1::showOutcomes says nothing.
    case rules::Unchanged::GameOver: return {};
    }
    return {};
}
