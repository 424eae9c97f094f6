/*
 * Gives keyboard focus to the first usable Tab stop of a visible window, unless a box is open or
 * visible focus is already there.
 */
#include "toolkit/access/focus_placement.h"

#include "toolkit/core/input_gate.h"

#include <QWidget>

void placeFocus(QWidget* window)
{
    if (!window->isVisible() || inputGate::openedBox()) return;
    if (const QWidget* focus = window->focusWidget(); focus && focus->isVisible()) return;
    // The chain is a ring, so meeting the window again ends the search.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
