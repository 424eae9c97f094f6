#pragma once

#include <initializer_list>

class Label;
class Panel;
class Picture;
class PushButton;
class QWidget;
class RadioButton;
class SquareArea;

// The window's controls as the window lays them out: each is made from its
// row in one table (place, size, text, font, colours, shown or not) and named
// after it. The table lists them bottom to top, the panel's after the panel.
namespace layout {

Picture* makePicture(QWidget* parent, const char* name);
// Square area 1..9 is laid out as "img_1" ... "img_9".
SquareArea* makeSquareArea(QWidget* parent, int square);
Label* makeLabel(QWidget* parent, const char* name);
Panel* makePanel(QWidget* parent, const char* name);
RadioButton* makeRadioButton(QWidget* parent, const char* name);
PushButton* makePushButton(QWidget* parent, const char* name);

// Stacks the window's controls in the table's order, once each screen has
// made its own: later rows lie above earlier ones.
void stackInTableOrder(QWidget* window);

// Tab goes from each named control to the next.
void setTabOrder(QWidget* window, std::initializer_list<const char*> names);

}  // namespace layout
