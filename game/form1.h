#pragma once

#include "game/square_area.h"
#include "rules/board_state.h"
#include "rules/screen.h"
#include "toolkit/controls/image_list.h"
#include "toolkit/controls/timer.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class Label;
class Panel;
class Picture;
class PushButton;
class RadioButton;

// The game's one window: the start screen, the character choice, the board
// and the end screen are all sets of these controls shown or hidden.
class TForm1 : public QWidget, private rules::Screen {
public:
    using MessageBox = std::function<void(const QString&)>;

    explicit TForm1(MessageBox messageBox = {});
    ~TForm1() override;

    // Controls, bottom to top.
    Picture* img_startbg;
    Picture* img_bg;
    Label* lab_playertext;
    Label* lab_vimmel;
    Label* lab_krydsbolle;
    Label* lab_loading;
    Label* lab_dots;
    Picture* img_brik1_1;
    Picture* img_brik1_2;
    Picture* img_brik1_3;
    Picture* img_brik2_1;
    Picture* img_brik2_2;
    Picture* img_brik2_3;
    SquareArea* img_2;
    SquareArea* img_3;
    SquareArea* img_6;
    SquareArea* img_5;
    SquareArea* img_4;
    SquareArea* img_9;
    SquareArea* img_8;
    SquareArea* img_7;
    SquareArea* img_1;
    Label* Lab_slut1;
    Label* Lab_slut2;
    Panel* pan_choice;
    Picture* img_zanbo;
    Picture* img_quib;
    Picture* img_plonder;
    Picture* img_fesk;
    Label* lab_vdbrik;
    RadioButton* rb_zanbo;
    RadioButton* rb_quib;
    RadioButton* rb_plonder;
    RadioButton* rb_fesk;
    PushButton* btn_ok;
    PushButton* btn_slut;

    Timer tim_loading;
    Timer tim_playertext;
    ImageList imglst_pics;

    // The game.
    rules::BoardState state;

    // The character choice.
    int setup_stage = 0;
    QString chosen_name;
    QString name1;
    QString name2;
    int char1 = 0;
    int char2 = 0;

    // Pieces 1..3 are player 1's, 4..6 player 2's.
    Picture* piece(int number) const { return m_pieces[number - 1]; }
    // Square areas 1..9.
    Picture* squareArea(int square) const { return m_squares[square - 1]; }

    void FormCreate();
    void tim_loadingTimer();
    void tim_playertextTimer();
    void rb_zanboClick();
    void rb_quibClick();
    void rb_plonderClick();
    void rb_feskClick();
    void btn_okClick();
    void btn_slutClick();
    void img_1Click();
    void img_2Click();
    void img_3Click();
    void img_4Click();
    void img_5Click();
    void img_6Click();
    void img_7Click();
    void img_8Click();
    void img_9Click();
    void kliktjeckExecute();
    void checkExecute();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildControls();
    void fitOnScreen();
    void nameControls();
    void chooseCharacter(const QString& keyWord);
    void setColor(const QColor& color);
    void clickSquare(int square);
    void describeSquares();
    void sayAboutFocus(const QString& note);

    // rules::Screen
    void setPieceLeft(int piece, int x) override;
    void setPieceTop(int piece, int y) override;
    void setCaption(const std::string& caption) override;
    void showMessage(const std::string& text) override;
    void showEndScreen(int winner) override;

    MessageBox m_messageBox;
    std::array<Picture*, 6> m_pieces{};
    std::array<SquareArea*, 9> m_squares{};
    bool m_frameKnown = false;  // the window manager has framed the window
    bool m_messageShown = false;  // by the click being handled
};
