/*
 * Builds a window's controls from constant tables, so that place, text, font, colours and first
 * visibility are changed in a row and not in code. A make function looks its row up by name and
 * kind, constructs the control under the given parent, names it, applies the fields that suit its
 * kind and hides it if the row says so. The object name is the link to the later steps: stacking
 * and tab order find the controls again by it, so they have to run after the controls are made. A
 * name without a row ends the program during lookup, while a control that is not found is passed
 * over when stacking.
 */
#include "game/window_layout.h"

#include "game/board_geometry.h"
#include "game/square_area.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/picture.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/core/fonts.h"

#include <QColor>
#include <QRect>
#include <QtGlobal>
#include <span>

namespace layout {
namespace {

enum class Kind { Picture, Label, Panel, RadioButton, PushButton };

struct Font {
    const char* family = nullptr;  // nullptr: the window's
    int pixels = 0;
    bool bold = false;
};

// The name is both the lookup key and the control's object name, so it has to be unique across the
// two tables. Fields that a kind has no use for stay empty; setting one there has no effect, as
// with a font on a push button.
struct Row {
    const char* name;
    Kind kind;
    QRect bounds;      // a label only takes its place: it sizes itself to its text
    const char* text;  // a label's or button's text; a picture's stored file
    Font font;
    QColor color;       // of the text
    QColor background;  // a label's; none: transparent
    bool shown;
};

constexpr const char* kSans = "MS Sans Serif";
constexpr const char* kMono = "Lucida Console";
constexpr const char* kSerif = "Times New Roman";

const QColor kBlack(0, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);
// Serves as both left and top of the six img_brik rows. Those are marked as shown, so it is their
// place that keeps them off the board at first.
constexpr int kOff = board::kOffBoard;

// clang-format off
const Row kWindow[] = {
    // name              kind              left, top, width, height      text / picture
    {"img_startbg",    Kind::Picture,    {0, 0, 499, 505},     nullptr,               {}, {}, {}, true},  // start_figure.h
    {"img_bg",         Kind::Picture,    {0, 0, 499, 505},     ":/assets/board.png",  {}, {}, {}, false},
    {"lab_playertext", Kind::Label,      {220, 80, 67, 24},    "Player 1",            {kSans, 19}, kSilver, kBlack, false},
    {"lab_vimmel",     Kind::Label,      {103, 8, 331, 48},    "Flimmerholt",         {kMono, 48, true}, kRed, {}, true},
    {"lab_krydsbolle", Kind::Label,      {195, 56, 117, 24},   "Dered &&  Vidud",     {kSans, 19}, kYellow, {}, true},
    {"lab_loading",    Kind::Label,      {350, 466, 97, 31},   "Loading",             {kSerif, 27, true}, kYellow, {}, true},
    {"lab_dots",       Kind::Label,      {450, 467, 7, 32},    "",                    {kSerif, 29, true}, kYellow, {}, true},
    {"img_brik1_1",    Kind::Picture,    {kOff, kOff, 81, 73}, nullptr,               {}, {}, {}, true},
    {"img_brik1_2",    Kind::Picture,    {kOff, kOff, 81, 73}, nullptr,               {}, {}, {}, true},
    {"img_brik1_3",    Kind::Picture,    {kOff, kOff, 81, 73}, nullptr,               {}, {}, {}, true},
    {"img_brik2_1",    Kind::Picture,    {kOff, kOff, 81, 73}, nullptr,               {}, {}, {}, true},
    {"img_brik2_2",    Kind::Picture,    {kOff, kOff, 81, 73}, nullptr,               {}, {}, {}, true},
    {"img_brik2_3",    Kind::Picture,    {kOff, kOff, 81, 73}, nullptr,               {}, {}, {}, true},
    // The square areas overlap their neighbours by one pixel; the later one lies on top.
    {"img_2",          Kind::Picture,    {168, 0, 169, 169},   nullptr,               {}, {}, {}, false},
    {"img_3",          Kind::Picture,    {336, 0, 169, 169},   nullptr,               {}, {}, {}, false},
    {"img_6",          Kind::Picture,    {337, 168, 169, 169}, nullptr,               {}, {}, {}, false},
    {"img_5",          Kind::Picture,    {168, 168, 169, 169}, nullptr,               {}, {}, {}, false},
    {"img_4",          Kind::Picture,    {0, 168, 169, 169},   nullptr,               {}, {}, {}, false},
    {"img_9",          Kind::Picture,    {336, 336, 170, 169}, nullptr,               {}, {}, {}, false},
    {"img_8",          Kind::Picture,    {168, 336, 169, 169}, nullptr,               {}, {}, {}, false},
    {"img_7",          Kind::Picture,    {0, 336, 169, 169},   nullptr,               {}, {}, {}, false},
    {"img_1",          Kind::Picture,    {0, 0, 169, 169},     nullptr,               {}, {}, {}, false},
    {"Lab_slut1",      Kind::Label,      {144, 40, 217, 37},   "Spiller 1 vinder!",   {kSans, 32}, kWhite, kBlack, false},
    {"Lab_slut2",      Kind::Label,      {144, 40, 219, 37},   "Spiller 2 vinder!",   {kSans, 32}, kWhite, kBlack, false},
    {"pan_choice",     Kind::Panel,      {72, 112, 361, 201},  nullptr,               {}, {}, {}, false},
    {"btn_ok",         Kind::PushButton, {216, 384, 75, 25},   "OK",                  {}, {}, {}, false},
    {"btn_slut",       Kind::PushButton, {216, 424, 73, 25},   "OK",                  {}, {}, {}, false},
};

// On pan_choice, bottom to top; all shown whenever the panel is.
const Row kPanel[] = {
    {"img_zanbo",      Kind::Picture,     {8, 96, 81, 73},     ":/assets/portrait1.png", {}, {}, {}, true},
    {"img_quib",       Kind::Picture,     {96, 96, 81, 73},    ":/assets/portrait2.png", {}, {}, {}, true},
    {"img_plonder",    Kind::Picture,     {184, 96, 81, 73},   ":/assets/portrait3.png", {}, {}, {}, true},
    {"img_fesk",       Kind::Picture,     {272, 96, 81, 73},   ":/assets/portrait4.png", {}, {}, {}, true},
    {"lab_vdbrik",     Kind::Label,       {80, 16, 189, 37},   "V\u00e6lg din brik",     {kSans, 32}, kGreen, kBlack, true},
    {"rb_zanbo",       Kind::RadioButton, {8, 176, 81, 17},    "Mosse Tut",              {kSans, 11}, kLime, {}, true},
    {"rb_quib",        Kind::RadioButton, {88, 176, 89, 17},   "Pille Sk\u00e6vhue",     {kSans, 8}, kLime, {}, true},
    {"rb_plonder",     Kind::RadioButton, {176, 176, 97, 17},  "F\u00e6tter Brasko",     {kSans, 11, true}, kRed, {}, true},
    {"rb_fesk",        Kind::RadioButton, {272, 176, 81, 17},  "Kvik Gedden",            {kSans, 11}, kLime, {}, true},
};
// clang-format on

const Row& rowOf(const char* name, Kind kind)
{
    // The window's table is searched before the panel's and the first match wins, so a duplicate
    // name further down would be unreachable.
    for (std::span<const Row> table : {std::span<const Row>(kWindow), std::span<const Row>(kPanel)})
        for (const Row& row : table)
            if (QLatin1String(row.name) == QLatin1String(name)) {
                // The kind tells which fields of the row carry meaning. Asking for "btn_ok" as a
                // label, for instance, stops here instead of giving a label without a font or
                // colour.
                if (row.kind != kind) qFatal("%s is laid out as another kind of control", name);
                return row;
            }
    // qFatal does not return, which is why no value follows it. The reference returned above stays
    // valid because the tables live as long as the program.
    qFatal("No control %s in the window's layout", name);
}

QString textOf(const Row& row) { return row.text ? QString::fromUtf8(row.text) : QString(); }

QFont fontOf(const Row& row) { return gameFont(QLatin1String(row.font.family), row.font.pixels, row.font.bold); }

// Hands back the concrete type it was given, so a control can be constructed and named in one
// expression without losing its own setters.
template <class Control>
Control* named(Control* control, const Row& row)
{
    control->setObjectName(QLatin1String(row.name));
    return control;
}

// Only hiding needs a call. A child left alone appears together with its parent, whereas one
// hidden explicitly stays hidden when the parent is shown, until something shows it.
template <class Control>
Control* shownAsLaidOut(Control* control, const Row& row)
{
    if (!row.shown) control->hide();
    return control;
}

// Shared by plain pictures and square areas. A row with null text leaves the picture without a
// file, to be filled by other code.
Picture* placePicture(Picture* picture, const Row& row)
{
    named(picture, row)->setBounds(row.bounds.x(), row.bounds.y(), row.bounds.width(), row.bounds.height());
    if (row.text) picture->setPictureFile(textOf(row));
    return shownAsLaidOut(picture, row);
}

}  // namespace

Picture* makePicture(QWidget* parent, const char* name)
{
    return placePicture(new Picture(parent), rowOf(name, Kind::Picture));
}

SquareArea* makeSquareArea(QWidget* parent, int square)
{
    auto* area = new SquareArea(parent, square);
    // Square 5 becomes "img_5" and gets the bounds 168, 168, 169, 169. A square outside 1..9 has
    // no row and ends the program in rowOf. The temporary name lives until the end of this
    // statement, and nothing of it is kept: the object name comes from the table.
    placePicture(area, rowOf(qPrintable(QStringLiteral("img_%1").arg(square)), Kind::Picture));
    return area;
}

Label* makeLabel(QWidget* parent, const char* name)
{
    const Row& row = rowOf(name, Kind::Label);
    auto* label = named(new Label(parent), row);
    // Only the corner is taken from the row, so changing a label's width or height in the table
    // moves nothing.
    label->move(row.bounds.topLeft());
    label->setTextFont(fontOf(row));
    label->setTextColor(row.color);
    label->setBackground(row.background);
    label->setCaption(textOf(row));
    return shownAsLaidOut(label, row);
}

// Makes the empty panel only. The controls of kPanel are made one by one with the panel as parent,
// since their places count from its corner: img_zanbo at 8, 96 on a panel at 72, 112 appears at
// 80, 208 in the window.
Panel* makePanel(QWidget* parent, const char* name)
{
    const Row& row = rowOf(name, Kind::Panel);
    auto* panel = named(new Panel(parent), row);
    panel->setBounds(row.bounds.x(), row.bounds.y(), row.bounds.width(), row.bounds.height());
    return shownAsLaidOut(panel, row);
}

RadioButton* makeRadioButton(QWidget* parent, const char* name)
{
    const Row& row = rowOf(name, Kind::RadioButton);
    auto* radio = named(new RadioButton(textOf(row), parent), row);
    radio->setGeometry(row.bounds);
    radio->setFont(fontOf(row));
    radio->setTextColor(row.color);
    return shownAsLaidOut(radio, row);
}

PushButton* makePushButton(QWidget* parent, const char* name)
{
    const Row& row = rowOf(name, Kind::PushButton);
    auto* button = named(new PushButton(textOf(row), parent), row);
    button->setGeometry(row.bounds);
    return shownAsLaidOut(button, row);
}

void stackInTableOrder(QWidget* window)
{
    // Each raise puts a control above all its siblings, so the last row ends on top. img_2 and
    // img_5 share the pixel row y = 168, and img_5 gets it because its row comes later. Controls
    // not yet made are skipped, and so are the panel's own, which are no direct children of the
    // window.
    for (const Row& row : kWindow)
        if (auto* control = window->findChild<QWidget*>(QLatin1String(row.name), Qt::FindDirectChildrenOnly))
            control->raise();
}

void setTabOrder(QWidget* window, std::initializer_list<const char*> names)
{
    QWidget* previous = nullptr;
    for (const char* name : names) {
        // Searches at any depth, unlike the stacking, so radio buttons on the panel can be named
        // together with buttons on the window.
        auto* control = window->findChild<QWidget*>(QLatin1String(name));
        // Links neighbours front to back, as Qt needs for a chain: for a, b, c first a to b, then
        // b to c. The first name has no predecessor and only starts the chain.
        if (previous && control) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace layout
