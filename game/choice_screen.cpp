/*
 * Lets two players pick a character one after the other on the same panel. begin() opens the panel
 * and starts the label's blinking; a click on a round button stores that character's key word in
 * m_state and brings up btn_ok, whose click runs the caller's onOk. confirmPlayer1 must come
 * before confirmPlayer2: it keeps the first choice and readies the panel for the second, which
 * then closes it.
 */
#include "game/choice_screen.h"

#include "game/game_texts.h"
#include "game/window_layout.h"
#include "toolkit/access/label_links.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/picture.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/controls/radio_button.h"

namespace {

struct Character {
    const char* keyWord;
    const char* radio;
    const char* portrait;
};

// In the order the key words are tested; character n is the n-th.
constexpr std::array<Character, 4> kCharacters{{
    {"Zanbo", "rb_zanbo", "img_zanbo"},
    {"Quib", "rb_quib", "img_quib"},
    {"Plonder", "rb_plonder", "img_plonder"},
    {"Fesk", "rb_fesk", "img_fesk"},
}};

// In the order of kCharacters, since a portrait and its name are paired by index.
const std::array<QString, 4> kNames{QStringLiteral("Mosse Tut"), QStringLiteral("Pille Sk\u00e6vhue"),
                                    QStringLiteral("F\u00e6tter Brasko"), QStringLiteral("Kvik Gedden")};

// 1..4, or 0 when no key word matches, as with an empty one: "Quib" gives 2.
int characterNumber(const QString& keyWord)
{
    for (int i = 0; i < int(kCharacters.size()); ++i)
        if (keyWord == QLatin1String(kCharacters[i].keyWord)) return i + 1;
    return 0;
}

}  // namespace

QString characterName(int character) { return character >= 1 && character <= 4 ? kNames[character - 1] : QString(); }

ChoiceScreen::ChoiceScreen(QWidget* window, std::function<void()> onOk)
    : m_tim_playertext(300, false, [this] { tim_playertextTimer(); })
{
    lab_playertext = layout::makeLabel(window, "lab_playertext");
    pan_choice = layout::makePanel(window, "pan_choice");
    for (int i = 0; i < 4; ++i) {
        m_portraits[i] = layout::makePicture(pan_choice, kCharacters[i].portrait);
        m_portraits[i]->setAccessibleName(kNames[i]);
    }
    lab_vdbrik = layout::makeLabel(pan_choice, "lab_vdbrik");
    // Takes the label pointers, so both labels have to be made before this.
    nameAfter(pan_choice, {lab_playertext, lab_vdbrik});
    RadioButton::setNotes({texts::kUnavailable, texts::kAlreadyChosen, texts::kSpaceChooses});
    for (int i = 0; i < 4; ++i) {
        m_radios[i] = layout::makeRadioButton(pan_choice, kCharacters[i].radio);
        // Characters count from 1, the arrays from 0.
        m_radios[i]->setOnClick([this, character = i + 1] { chooseCharacter(character); });
    }
    btn_ok = layout::makePushButton(window, "btn_ok");
    btn_ok->setOnClick(std::move(onOk));
}

void ChoiceScreen::setPanelColor(const QColor& color) { pan_choice->setColor(color); }

void ChoiceScreen::begin()
{
    pan_choice->show();
    m_tim_playertext.setEnabled(true);
}

// Each round button's click handler (rb_zanboClick ... rb_feskClick).
void ChoiceScreen::chooseCharacter(int character)
{
    btn_ok->show();
    m_state.chosen_name = QLatin1String(kCharacters[character - 1].keyWord);
}

// isHidden() reads the label's own hidden flag, so the blinking does not depend on whether its
// parent is on screen.
void ChoiceScreen::tim_playertextTimer() { lab_playertext->setVisible(lab_playertext->isHidden()); }

void ChoiceScreen::confirmPlayer1()
{
    m_state.name1 = m_state.chosen_name;
    lab_playertext->setCaption(QStringLiteral("Player 2"));
    // chosen_name still holds player 1's key word; with btn_ok hidden until the next click on a
    // round button, player 2 cannot confirm it unchanged.
    btn_ok->hide();
    for (RadioButton* radio : m_radios) radio->setChecked(false);
    // Keeps player 2 from taking the same character: after "Quib" taken is 2 and m_radios[1] is
    // disabled. At 0 nothing was chosen and no button is touched.
    if (const int taken = characterNumber(m_state.chosen_name)) m_radios[taken - 1]->setEnabled(false);
    m_state.char1 = characterNumber(m_state.name1);
    m_state.setup_stage = SetupStage::Player2Chooses;
}

void ChoiceScreen::confirmPlayer2()
{
    m_state.name2 = m_state.chosen_name;
    pan_choice->hide();
    lab_playertext->hide();
    // A further tick would show the hidden label again.
    m_tim_playertext.setEnabled(false);
    btn_ok->hide();
    m_state.char2 = characterNumber(m_state.name2);
}
