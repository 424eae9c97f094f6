#pragma once

#include "toolkit/controls/picture.h"

// One of the nine square areas of the board: a picture control without a
// picture that takes clicks. The keyboard reaches it with Tab and the arrow
// keys, never with a click, so a mouse player sees the board unchanged; Space
// and Enter then do what a click does, and a frame shows while it has focus.
class SquareArea : public Picture {
public:
    SquareArea(QWidget* parent, int square);

    int square() const { return m_square; }
    // What stands on the square, in words; screen readers hear it after the
    // square's own name: "Felt 5, tom".
    void setContent(const QString& content);
    QString spokenName() const;

    // Screen readers read it as a button named by spokenName(), in reading order.
    QAccessibleInterface* makeAccessible() override;
    std::optional<QString> spokenText(QAccessible::Text t) const override;
    int readingPlace() const override { return m_square; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SquareArea* neighbour(int columns, int rows) const;

    int m_square;
    QString m_content;
    bool m_givenFocus = false;     // the focus was brought here; it may be away with the window
    bool m_keyboardFocus = false;  // ... and the keyboard uses it: the frame shows
};
