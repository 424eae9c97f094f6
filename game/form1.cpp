#include "game/form1.h"

#include "game/board_screen.h"
#include "game/end_screen.h"
#include "game/game_log.h"
#include "game/game_texts.h"
#include "game/overloaded.h"
#include "game/square_area.h"
#include "game/square_words.h"
#include "game/start_screen.h"
#include "game/window_layout.h"
#include "rules/game.h"
#include "toolkit/access/access.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/window_placement.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TForm1::TForm1(MessageBox messageBox)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_messageBox(messageBox ? std::move(messageBox) : MessageBox(showMessageBox))
{
    setObjectName(QStringLiteral("Form1"));
    // Before the title: Qt 6.8 makes the window's accessible object as the title
    // is set, and keeps it; made before the game's factory, it would be Qt's own.
    installAccessibility();
    setWindowTitle(texts::kAppTitle);
    setWindowIconText(texts::kAppTitle);  // what task bars and window lists show, whatever the caption
    setMessageBoxTitle(texts::kAppTitle);
    setFixedSize(499, 505);
    move(265, 143);
    fitOnScreen();
    setAutoFillBackground(true);
    setColor(QColor(128, 128, 255));
    setFont(gameFont(QStringLiteral("MS Sans Serif"), 11));

    m_start = std::make_unique<StartScreen>(this, [this] { tim_loadingTimer(); });
    m_board = std::make_unique<BoardScreen>(this, [this](int square) { squareClick(square); });
    m_choice = std::make_unique<ChoiceScreen>(this, [this] { btn_okClick(); });
    m_end = std::make_unique<EndScreen>(this, [this] { btn_slutClick(); });
    layout::stackInTableOrder(this);
    layout::setTabOrder(this, {"btn_ok", "rb_zanbo", "rb_quib", "rb_plonder", "rb_fesk", "btn_slut"});
    layout::setTabOrder(this, {"img_1", "img_2", "img_3", "img_4", "img_5", "img_6", "img_7", "img_8", "img_9"});

    m_start->startLoading();
    FormCreate();
}

TForm1::~TForm1() = default;

Timer& TForm1::tim_loading() { return m_start->tim_loading(); }
Timer& TForm1::tim_playertext() { return m_choice->tim_playertext(); }
Picture* TForm1::piece(int number) const { return m_board->piece(number); }
SquareArea* TForm1::squareArea(int square) const { return m_board->squareArea(square); }

void TForm1::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void TForm1::FormCreate()
{
    setColor(Qt::black);
    m_choice->setPanelColor(Qt::black);
    m_choice->setStage(SetupStage::Player1Chooses);
    rules::newGame(m_state);
    m_board->putPiecesOffBoard();
}

void TForm1::tim_loadingTimer()
{
    if (m_start->addDot()) return;
    qCInfo(lcWindow) << "loaded: the character choice, player 1 chooses";
    m_start->stopLoading();
    m_choice->begin();
    m_start->hidePicture();
}

void TForm1::tim_playertextTimer() { m_choice->tim_playertextTimer(); }

void TForm1::btn_okClick()
{
    if (choice().setup_stage == SetupStage::Player1Chooses) {
        m_choice->confirmPlayer1();
        qCInfo(lcWindow) << "player 1 chose" << choice().char1 << characterName(choice().char1);
    } else if (choice().setup_stage == SetupStage::Player2Chooses) {
        m_start->hideTitle();
        m_choice->confirmPlayer2();
        m_board->showPicture();
        m_choice->setStage(SetupStage::Playing);
        setWindowTitle(texts::turnCaption(1));
        m_board->dealPieces(choice().char1, choice().char2);
        describeSquares();
        m_board->openSquares();
        qCInfo(lcWindow) << "player 2 chose" << choice().char2 << characterName(choice().char2) << "- the board";
    }
}

void TForm1::btn_slutClick() { close(); }

void TForm1::squareClick(int square)
{
    const rules::Outcomes outcomes = rules::clickSquare(m_state, square);
    if (lcRules().isInfoEnabled()) {
        QStringList told;
        for (const rules::Outcome& outcome : outcomes) told << outcomeForLog(outcome);
        qCInfo(lcRules).noquote() << "square" << square << "clicked:" << told.join(QStringLiteral("; "));
    }
    showOutcomes(outcomes, square);
}

// Shows what a click on `square` led to, in the order it happened. A refused
// click ends in a message box, which the player closes before anything else.
void TForm1::showOutcomes(const rules::Outcomes& outcomes, int square)
{
    QString message;
    QString note;
    for (const rules::Outcome& outcome : outcomes) {
        std::visit(Overloaded{
                       [&](const rules::PieceStands& o) { m_board->placePiece(o.piece, o.square); },
                       [&](const rules::PieceLifted& o) { m_board->liftPiece(o.piece); },
                       [&](const rules::PlacingDone&) { note = texts::kAllPiecesSet; },
                       [&](const rules::TurnPassed& o) {
                           // A screen reader hears the squares' news before the new turn,
                           // which Qt 6.8 sends out itself the moment the title is set.
                           describeSquares();
                           reportAccessibleChangesNow();
                           setWindowTitle(texts::turnCaption(o.player));
                       },
                       [&](const rules::ClickRefused& o) {
                           message = QString::fromUtf8(o.message.data(), qsizetype(o.message.size()));
                       },
                       [&](const rules::NothingHappened& o) {
                           // A screen reader hears why a key changed nothing.
                           if (const QString why = unchangedWords(o.why); !why.isEmpty())
                               sayAbout(squareArea(square),
                                        squareArea(square)->spokenName() + QStringLiteral(", ") + why);
                       },
                       [&](const rules::GameWon& o) { showEndScreen(o); },
                   },
                   outcome);
    }
    describeSquares();
    if (!message.isEmpty()) {
        qCInfo(lcWindow) << "message box:" << message;
        m_messageBox(message);
        qCInfo(lcWindow) << "message box closed";
    }
    if (!note.isEmpty()) sayAboutFocus(note);
}

void TForm1::describeSquares()
{
    m_board->describeSquares(m_state, characterName(choice().char1), characterName(choice().char2));
}

void TForm1::showEndScreen(const rules::GameWon& won)
{
    // "OK" tells a screen reader the whole end as it takes the focus: who
    // won, with which line, and the winning move as any move is heard.
    describeSquares();
    m_end->tellAbout(won.winner, m_board->spokenSquare(m_state.click_square), lineWords(won.line));
    const bool boardHadFocus = m_board->hide();
    m_start->showPicture();
    m_end->showButton();
    // The board is over: a keyboard player's focus goes from it to "OK", and Tab
    // no longer reaches the squares, whose frame would stand over the end screen.
    if (boardHadFocus) m_end->takeFocus();
    m_board->closeToKeyboard();
    m_end->showWinner(won.winner);
    qCInfo(lcWindow) << "the end screen: player" << won.winner << "won";
}

void TForm1::sayAboutFocus(const QString& note)
{
    QWidget* focus = focusWidget();
    sayAbout(focus ? focus : this, note);
}

// Tab that finds no other control to go to (on the end screen, where "OK" is
// the only one) is answered, not silent.
bool TForm1::focusNextPrevChild(bool next)
{
    const QWidget* before = focusWidget();
    const bool found = QWidget::focusNextPrevChild(next);
    if (!before || focusWidget() != before || !m_end->isShown()) return found;
    sayAboutFocus(texts::kGameOver);
    return true;  // answered: the key goes no further, to be answered again
}

void TForm1::closeEvent(QCloseEvent* event)
{
    tim_loading().setEnabled(false);
    tim_playertext().setEnabled(false);
    closeMessageBoxes();
    event->accept();
    qCInfo(lcWindow) << "the window closes";
}

// Opens at (265, 143) where the whole window fits the screen there; on a small
// or scaled screen it moves as little as it must, so no control is ever off the
// screen, not even by a device pixel. The frame's size is known only once the
// window manager has framed the window: then it is checked once more, on the
// screen the window is on by then (it may have been moved to another already).
void TForm1::fitOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QPoint place = fitInside(frame, screen->availableGeometry(), screen->devicePixelRatio(), margins,
                                   screen->geometry().topLeft());
    if (place == frame.topLeft()) return;
    // Before the frame is known, Qt asks the window manager for the frame's
    // place; once it is known, move() would ask for the window's own place,
    // which at a scale can round to the very pixel asked for before, and
    // openbox ignores a request it already has: the frame's place is asked for.
    if (m_frameKnown && windowHandle())
        windowHandle()->setFramePosition(place);
    else
        move(place);
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_frameKnown || !windowHandle() || windowHandle()->frameMargins().isNull()) return;
    m_frameKnown = true;
    // After the window manager has finished this round of placing the window.
    QTimer::singleShot(0, this, &TForm1::fitOnScreen);
}
