#pragma once

#include "toolkit/controls/image_list.h"
#include "toolkit/controls/timer.h"

#include <QString>
#include <array>
#include <functional>

class Label;
class QColor;
class Panel;
class Picture;
class PushButton;
class QWidget;
class RadioButton;

enum class SetupStage { Player1Chooses = 1, Player2Chooses = 2, Playing = 3 };

// What the two players have chosen so far. Characters are numbered 1..4 and
// known by a key word ("Zanbo", "Quib", "Plonder", "Fesk").
struct ChoiceState {
    SetupStage setup_stage = SetupStage::Player1Chooses;
    QString chosen_name;  // key word of the round button clicked last
    QString name1;
    QString name2;
    int char1 = 0;
    int char2 = 0;
};

// A character's name on the screen: "Mosse Tut" for 1; empty for no character.
QString characterName(int character);

// The character choice: player 1, then player 2 picks a character with the
// round buttons and confirms it with "OK", while the name of the player who
// chooses blinks.
class ChoiceScreen {
public:
    // `onOk` is "OK"'s click handler.
    ChoiceScreen(QWidget* window, std::function<void()> onOk);

    void setPanelColor(const QColor& color);
    void begin();
    // Player 1's "OK": the choice starts again for player 2, without player 1's character.
    void confirmPlayer1();
    // Player 2's "OK": the choice goes away.
    void confirmPlayer2();
    void setStage(SetupStage stage) { m_state.setup_stage = stage; }
    const ChoiceState& state() const { return m_state; }

    void tim_playertextTimer();
    Timer& tim_playertext() { return m_tim_playertext; }

private:
    void chooseCharacter(int character);

    ChoiceState m_state;
    Label* lab_playertext;
    Panel* pan_choice;
    Label* lab_vdbrik;
    std::array<Picture*, 4> m_portraits{};   // img_zanbo, img_quib, img_plonder, img_fesk
    std::array<RadioButton*, 4> m_radios{};  // rb_zanbo, rb_quib, rb_plonder, rb_fesk
    PushButton* btn_ok;
    Timer m_tim_playertext;
};
