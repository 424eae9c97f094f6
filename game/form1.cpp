#include "game/form1.h"

#include "game/square_words.h"
#include "rules/game.h"
#include "toolkit/access/access.h"
#include "toolkit/access/label_links.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/picture.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/window_placement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);
const QColor kBlack(0, 0, 0);

const QString kSansSerif = QStringLiteral("MS Sans Serif");

// The characters in the order they are tested: key word, character number.
constexpr std::array<const char*, 4> kKeyWords{"Zanbo", "Quib", "Plonder", "Fesk"};
// Their names on screen, in the same order.
const std::array<QString, 4> kCharacterNames{QStringLiteral("Mosse Tut"), QStringLiteral("Pille Skævhue"),
                                             QStringLiteral("Fætter Brasko"), QStringLiteral("Kvik Gedden")};

int characterNumber(const QString& keyWord)
{
    for (int i = 0; i < int(kKeyWords.size()); ++i)
        if (keyWord == QLatin1String(kKeyWords[i])) return i + 1;
    return 0;
}

Picture* makePicture(QWidget* parent, int left, int top, int width, int height, const QString& resource = {})
{
    auto* picture = new Picture(parent);
    picture->setBounds(left, top, width, height);
    if (!resource.isEmpty()) picture->setPictureFile(resource);
    return picture;
}

Label* makeLabel(QWidget* parent, int left, int top, const QString& caption, const QFont& font,
                 const QColor& color, const QColor& background = {})
{
    auto* label = new Label(parent);
    label->move(left, top);
    label->setTextFont(font);
    label->setTextColor(color);
    label->setBackground(background);
    label->setCaption(caption);
    return label;
}

SquareArea* makeSquare(QWidget* parent, int square, int left, int top, int width, int height)
{
    auto* area = new SquareArea(parent, square);
    area->setBounds(left, top, width, height);
    return area;
}

RadioButton* makeRadio(QWidget* parent, int left, int top, int width, const QString& text, const QFont& font,
                       const QColor& color)
{
    auto* radio = new RadioButton(text, parent);
    radio->setGeometry(left, top, width, 17);
    radio->setFont(font);
    radio->setTextColor(color);
    return radio;
}

}  // namespace

TForm1::TForm1(MessageBox messageBox)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      tim_loading(1000, false, [this] { tim_loadingTimer(); }),
      tim_playertext(300, false, [this] { tim_playertextTimer(); }),
      imglst_pics(81, 73),
      m_messageBox(messageBox ? std::move(messageBox) : MessageBox(showMessageBox))
{
    buildControls();
    tim_loading.setEnabled(true);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kAppTitle);
    setWindowIconText(kAppTitle);  // what task bars and window lists show, whatever the caption
    setFixedSize(499, 505);
    move(265, 143);
    fitOnScreen();
    setAutoFillBackground(true);
    setColor(QColor(128, 128, 255));
    setFont(gameFont(kSansSerif, 11));

    img_startbg = makePicture(this, 0, 0, 499, 505, QStringLiteral(":/assets/start.png"));
    img_startbg->readForEachPaint();
    img_startbg->readSoon();  // the first thing on the screen, where it has to be resampled
    loadEmbeddedFonts();
    img_bg = makePicture(this, 0, 0, 499, 505, QStringLiteral(":/assets/board.png"));
    img_bg->readForEachPaint();
    img_bg->hide();
    lab_playertext = makeLabel(this, 220, 80, QStringLiteral("Player 1"), gameFont(kSansSerif, 19), kSilver, kBlack);
    lab_playertext->hide();
    lab_vimmel = makeLabel(this, 103, 8, QStringLiteral("Flimmerholt"),
                           gameFont(QStringLiteral("Lucida Console"), 48, true), kRed);
    lab_krydsbolle = makeLabel(this, 195, 56, QStringLiteral("Dered &&  Vidud"), gameFont(kSansSerif, 19), kYellow);
    const QString serif = QStringLiteral("Times New Roman");
    lab_loading = makeLabel(this, 350, 466, QStringLiteral("Loading"), gameFont(serif, 27, true), kYellow);
    lab_dots = makeLabel(this, 450, 467, QString(), gameFont(serif, 29, true), kYellow);
    describeAfter(this, {lab_loading});

    for (auto& piece : m_pieces) piece = makePicture(this, rules::kOffBoard, rules::kOffBoard, 81, 73);
    img_brik1_1 = m_pieces[0];
    img_brik1_2 = m_pieces[1];
    img_brik1_3 = m_pieces[2];
    img_brik2_1 = m_pieces[3];
    img_brik2_2 = m_pieces[4];
    img_brik2_3 = m_pieces[5];

    // Neighbouring square areas overlap by one pixel; the one made later lies on top.
    img_2 = makeSquare(this, 2, 168, 0, 169, 169);
    img_3 = makeSquare(this, 3, 336, 0, 169, 169);
    img_6 = makeSquare(this, 6, 337, 168, 169, 169);
    img_5 = makeSquare(this, 5, 168, 168, 169, 169);
    img_4 = makeSquare(this, 4, 0, 168, 169, 169);
    img_9 = makeSquare(this, 9, 336, 336, 170, 169);
    img_8 = makeSquare(this, 8, 168, 336, 169, 169);
    img_7 = makeSquare(this, 7, 0, 336, 169, 169);
    img_1 = makeSquare(this, 1, 0, 0, 169, 169);
    m_squares = {img_1, img_2, img_3, img_4, img_5, img_6, img_7, img_8, img_9};
    const std::array<void (TForm1::*)(), 9> squareHandlers{
        &TForm1::img_1Click, &TForm1::img_2Click, &TForm1::img_3Click, &TForm1::img_4Click, &TForm1::img_5Click,
        &TForm1::img_6Click, &TForm1::img_7Click, &TForm1::img_8Click, &TForm1::img_9Click};
    for (int i = 0; i < 9; ++i) {
        m_squares[i]->setOnClick([this, handler = squareHandlers[i]] { (this->*handler)(); });
        m_squares[i]->hide();
    }

    const QFont endFont = gameFont(kSansSerif, 32);
    Lab_slut1 = makeLabel(this, 144, 40, QStringLiteral("Spiller 1 vinder!"), endFont, kWhite, kBlack);
    Lab_slut1->hide();
    Lab_slut2 = makeLabel(this, 144, 40, QStringLiteral("Spiller 2 vinder!"), endFont, kWhite, kBlack);
    Lab_slut2->hide();

    pan_choice = new Panel(this);
    pan_choice->setBounds(72, 112, 361, 201);
    pan_choice->hide();
    img_zanbo = makePicture(pan_choice, 8, 96, 81, 73, QStringLiteral(":/assets/portrait1.png"));
    img_zanbo->setAccessibleName(kCharacterNames[0]);
    img_quib = makePicture(pan_choice, 96, 96, 81, 73, QStringLiteral(":/assets/portrait2.png"));
    img_quib->setAccessibleName(kCharacterNames[1]);
    img_plonder = makePicture(pan_choice, 184, 96, 81, 73, QStringLiteral(":/assets/portrait3.png"));
    img_plonder->setAccessibleName(kCharacterNames[2]);
    img_fesk = makePicture(pan_choice, 272, 96, 81, 73, QStringLiteral(":/assets/portrait4.png"));
    img_fesk->setAccessibleName(kCharacterNames[3]);
    lab_vdbrik = makeLabel(pan_choice, 80, 16, QStringLiteral("Vælg din brik"), gameFont(kSansSerif, 32), kGreen,
                           kBlack);
    nameAfter(pan_choice, {lab_playertext, lab_vdbrik});
    rb_zanbo = makeRadio(pan_choice, 8, 176, 81, kCharacterNames[0], gameFont(kSansSerif, 11), kLime);
    rb_quib = makeRadio(pan_choice, 88, 176, 89, kCharacterNames[1], gameFont(kSansSerif, 8), kLime);
    rb_plonder = makeRadio(pan_choice, 176, 176, 97, kCharacterNames[2], gameFont(kSansSerif, 11, true), kRed);
    rb_fesk = makeRadio(pan_choice, 272, 176, 81, kCharacterNames[3], gameFont(kSansSerif, 11), kLime);
    rb_zanbo->setOnClick([this] { rb_zanboClick(); });
    rb_quib->setOnClick([this] { rb_quibClick(); });
    rb_plonder->setOnClick([this] { rb_plonderClick(); });
    rb_fesk->setOnClick([this] { rb_feskClick(); });

    btn_ok = new PushButton(QStringLiteral("OK"), this);
    btn_ok->setGeometry(216, 384, 75, 25);
    btn_ok->hide();
    btn_ok->setOnClick([this] { btn_okClick(); });
    btn_slut = new PushButton(QStringLiteral("OK"), this);
    btn_slut->setGeometry(216, 424, 73, 25);
    btn_slut->hide();
    btn_slut->setOnClick([this] { btn_slutClick(); });

    setTabOrder(btn_ok, rb_zanbo);
    setTabOrder(rb_zanbo, rb_quib);
    setTabOrder(rb_quib, rb_plonder);
    setTabOrder(rb_plonder, rb_fesk);
    setTabOrder(rb_fesk, btn_slut);
    for (int i = 1; i < 9; ++i) setTabOrder(m_squares[i - 1], m_squares[i]);  // the board in reading order

    imglst_pics.setStripFile(QStringLiteral(":/assets/pieces.png"));
    nameControls();
}

void TForm1::nameControls()
{
    img_startbg->setObjectName(QStringLiteral("img_startbg"));
    img_bg->setObjectName(QStringLiteral("img_bg"));
    lab_playertext->setObjectName(QStringLiteral("lab_playertext"));
    lab_vimmel->setObjectName(QStringLiteral("lab_vimmel"));
    lab_krydsbolle->setObjectName(QStringLiteral("lab_krydsbolle"));
    lab_loading->setObjectName(QStringLiteral("lab_loading"));
    lab_dots->setObjectName(QStringLiteral("lab_dots"));
    img_brik1_1->setObjectName(QStringLiteral("img_brik1_1"));
    img_brik1_2->setObjectName(QStringLiteral("img_brik1_2"));
    img_brik1_3->setObjectName(QStringLiteral("img_brik1_3"));
    img_brik2_1->setObjectName(QStringLiteral("img_brik2_1"));
    img_brik2_2->setObjectName(QStringLiteral("img_brik2_2"));
    img_brik2_3->setObjectName(QStringLiteral("img_brik2_3"));
    img_2->setObjectName(QStringLiteral("img_2"));
    img_3->setObjectName(QStringLiteral("img_3"));
    img_6->setObjectName(QStringLiteral("img_6"));
    img_5->setObjectName(QStringLiteral("img_5"));
    img_4->setObjectName(QStringLiteral("img_4"));
    img_9->setObjectName(QStringLiteral("img_9"));
    img_8->setObjectName(QStringLiteral("img_8"));
    img_7->setObjectName(QStringLiteral("img_7"));
    img_1->setObjectName(QStringLiteral("img_1"));
    Lab_slut1->setObjectName(QStringLiteral("Lab_slut1"));
    Lab_slut2->setObjectName(QStringLiteral("Lab_slut2"));
    pan_choice->setObjectName(QStringLiteral("pan_choice"));
    img_zanbo->setObjectName(QStringLiteral("img_zanbo"));
    img_quib->setObjectName(QStringLiteral("img_quib"));
    img_plonder->setObjectName(QStringLiteral("img_plonder"));
    img_fesk->setObjectName(QStringLiteral("img_fesk"));
    lab_vdbrik->setObjectName(QStringLiteral("lab_vdbrik"));
    rb_zanbo->setObjectName(QStringLiteral("rb_zanbo"));
    rb_quib->setObjectName(QStringLiteral("rb_quib"));
    rb_plonder->setObjectName(QStringLiteral("rb_plonder"));
    rb_fesk->setObjectName(QStringLiteral("rb_fesk"));
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_slut->setObjectName(QStringLiteral("btn_slut"));
}

void TForm1::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void TForm1::FormCreate()
{
    setColor(kBlack);
    pan_choice->setColor(kBlack);
    setup_stage = 1;
    rules::newGame(state, *this);
}

void TForm1::tim_loadingTimer()
{
    if (lab_dots->caption() != QLatin1String("....")) {
        lab_dots->setCaption(lab_dots->caption() + u'.');
        return;
    }
    tim_loading.setEnabled(false);
    lab_loading->hide();
    lab_dots->hide();
    pan_choice->show();
    tim_playertext.setEnabled(true);
    img_startbg->hide();
}

void TForm1::tim_playertextTimer() { lab_playertext->setVisible(lab_playertext->isHidden()); }

void TForm1::chooseCharacter(const QString& keyWord)
{
    btn_ok->show();
    chosen_name = keyWord;
}

void TForm1::rb_zanboClick() { chooseCharacter(QLatin1String(kKeyWords[0])); }
void TForm1::rb_quibClick() { chooseCharacter(QLatin1String(kKeyWords[1])); }
void TForm1::rb_plonderClick() { chooseCharacter(QLatin1String(kKeyWords[2])); }
void TForm1::rb_feskClick() { chooseCharacter(QLatin1String(kKeyWords[3])); }

void TForm1::btn_okClick()
{
    const std::array<RadioButton*, 4> radios{rb_zanbo, rb_quib, rb_plonder, rb_fesk};
    if (setup_stage == 1) {
        name1 = chosen_name;
        lab_playertext->setCaption(QStringLiteral("Player 2"));
        btn_ok->hide();
        for (RadioButton* radio : radios) radio->setChecked(false);
        if (const int taken = characterNumber(chosen_name)) radios[taken - 1]->setEnabled(false);
        char1 = characterNumber(name1);
        setup_stage = 2;
    } else if (setup_stage == 2) {
        lab_krydsbolle->hide();
        lab_vimmel->hide();
        name2 = chosen_name;
        pan_choice->hide();
        lab_playertext->hide();
        tim_playertext.setEnabled(false);
        btn_ok->hide();
        img_bg->show();
        setup_stage = 3;
        setWindowTitle(QString::fromUtf8(rules::kCaptionTurn1));
        char2 = characterNumber(name2);
        for (int number = 1; number <= 6; ++number) {
            const int cell = (number <= 3 ? char1 : char2) - 1;
            piece(number)->drawOnCanvas([this, cell](QImage& canvas) { imglst_pics.draw(canvas, 0, 0, cell); });
        }
        imglst_pics.releaseStrip();  // each piece has its own picture now
        describeSquares();
        for (Picture* square : m_squares) square->show();
    }
}

void TForm1::btn_slutClick() { close(); }

void TForm1::clickSquare(int square)
{
    rules::BoardState before = state;
    m_messageShown = false;
    rules::clickSquare(state, *this, square);
    describeSquares();
    // A screen reader hears why a key changed nothing, and when the pieces start to move.
    SquareArea* area = m_squares[square - 1];
    before.click_square = state.click_square;  // what every click changes
    before.click_bit = state.click_bit;
    if (before == state && !m_messageShown) {
        if (const QString why = refusalWords(state, square); !why.isEmpty())
            sayAbout(area, area->spokenName() + QStringLiteral(", ") + why);
    } else if (before.moving == 0 && state.moving == 1) {
        sayAboutFocus(QStringLiteral("Alle brikker er sat. Flyt en af dine brikker."));
    }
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
    if (!before || focusWidget() != before || !btn_slut->isVisible()) return found;
    sayAboutFocus(QStringLiteral("Spillet er slut. Enter lukker det."));
    return true;  // answered: the key goes no further, to be answered again
}

void TForm1::describeSquares()
{
    auto character = [](int number) { return number >= 1 && number <= 4 ? kCharacterNames[number - 1] : QString(); };
    for (SquareArea* area : m_squares)
        area->setContent(squareWords(state, area->square(), character(char1), character(char2)));
}

void TForm1::img_1Click() { clickSquare(1); }
void TForm1::img_2Click() { clickSquare(2); }
void TForm1::img_3Click() { clickSquare(3); }
void TForm1::img_4Click() { clickSquare(4); }
void TForm1::img_5Click() { clickSquare(5); }
void TForm1::img_6Click() { clickSquare(6); }
void TForm1::img_7Click() { clickSquare(7); }
void TForm1::img_8Click() { clickSquare(8); }
void TForm1::img_9Click() { clickSquare(9); }

void TForm1::kliktjeckExecute() { rules::kliktjeck(state, *this); }
void TForm1::checkExecute() { rules::check(state, *this); }

void TForm1::closeEvent(QCloseEvent* event)
{
    tim_loading.setEnabled(false);
    tim_playertext.setEnabled(false);
    closeMessageBoxes();
    event->accept();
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
    if (place != frame.topLeft()) move(place);
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_frameKnown || !windowHandle() || windowHandle()->frameMargins().isNull()) return;
    m_frameKnown = true;
    // After the window manager has finished this round of placing the window.
    QTimer::singleShot(0, this, &TForm1::fitOnScreen);
}

void TForm1::setPieceLeft(int number, int x) { piece(number)->setLeft(x); }
void TForm1::setPieceTop(int number, int y) { piece(number)->setTop(y); }
void TForm1::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }
void TForm1::showMessage(const std::string& text)
{
    m_messageShown = true;
    m_messageBox(QString::fromStdString(text));
}

void TForm1::showEndScreen(int winner)
{
    // "OK" tells a screen reader the whole end as it takes the focus: the
    // winning move as any move is heard, who won, and with which line.
    describeSquares();
    const Label* won = winner == 1 ? Lab_slut1 : Lab_slut2;
    const int square = state.click_square;
    const QString move = square >= 1 && square <= 9 ? m_squares[square - 1]->spokenName() + QStringLiteral(". ") : QString();
    btn_slut->setSpokenDescription(move + won->displayText() + u' ' + winningLineWords(state, winner));
    for (Picture* picture : m_pieces) picture->hide();
    img_bg->hide();
    img_startbg->show();
    btn_slut->show();
    // The board is over: a keyboard player's focus goes from it to "OK", and Tab
    // no longer reaches the squares, whose frame would stand over the end screen.
    if (std::ranges::find(m_squares, focusWidget()) != m_squares.end()) btn_slut->setFocus(Qt::TabFocusReason);
    for (SquareArea* square : m_squares) square->setFocusPolicy(Qt::NoFocus);
    if (winner == 1) Lab_slut1->show();
    if (winner == 2) Lab_slut2->show();
}
