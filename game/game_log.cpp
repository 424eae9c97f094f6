/*
 * Defines the two logging categories and turns the rules' outcomes into English log text.
 * TForm1::squareClick calls outcomeForLog once for each outcome of a click, and only while
 * dv.rules has its info level on, so no text is built otherwise.
 */
#include "game/game_log.h"

#include "game/overloaded.h"

// With warning as the lowest level shown, the info messages stay silent until a logging rule turns
// them on.
Q_LOGGING_CATEGORY(lcRules, "dv.rules", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWindow, "dv.window", QtWarningMsg)

namespace {

QString unchangedForLog(rules::Unchanged why)
{
    switch (why) {
    case rules::Unchanged::SquareTaken: return QStringLiteral("the square is taken");
    case rules::Unchanged::NothingInHand: return QStringLiteral("no piece in hand");
    case rules::Unchanged::AlreadyInHand: return QStringLiteral("the piece in hand came from this square");
    case rules::Unchanged::GameOver: return QStringLiteral("the game is over");
    }
    // Reached only by a value outside the cases above; the number is logged so that it can still
    // be traced.
    return QStringLiteral("unknown reason %1").arg(int(why));
}

}  // namespace

QString outcomeForLog(const rules::Outcome& outcome)
{
    // There is no catch-all handler, so a new kind of outcome does not compile until it gets its
    // own text here. Every lambda must return the same type, as std::visit demands.
    return std::visit(
        Overloaded{
            [](const rules::PieceStands& o) {
                return QStringLiteral("piece %1 stands on square %2").arg(o.piece).arg(o.square);
            },
            [](const rules::PieceLifted& o) {
                return QStringLiteral("piece %1 lifted from square %2").arg(o.piece).arg(o.square);
            },
            [](const rules::PlacingDone&) { return QStringLiteral("all pieces set down"); },
            [](const rules::TurnPassed& o) { return QStringLiteral("player %1 to move").arg(o.player); },
            [](const rules::ClickRefused& o) {
                return QStringLiteral("refused: \"%1\"")
                    .arg(QString::fromUtf8(o.message.data(), qsizetype(o.message.size())));
            },
            [](const rules::NothingHappened& o) { return QStringLiteral("nothing: ") + unchangedForLog(o.why); },
            [](const rules::GameWon& o) {
                // The line is a set of square bits, written in base 16: a value of 26 would read
                // 0x1a.
                return QStringLiteral("player %1 wins, line 0x%2").arg(o.winner).arg(o.line, 0, 16);
            },
        },
        outcome);
}
