#pragma once

class QWidget;

// While a screen reader listens: when a window shows a control that Tab
// reaches while its keyboard focus is nowhere to be seen (at first, or on a
// control that has been hidden), the first such control takes the focus. The
// screen reader then says where the player is, and no Tab is needed to begin.
// The focus comes without a keyboard reason, so a mouse player sees no focus
// frame. (Without a screen reader, nothing changes for anyone.)
void placeFocus(QWidget* window);
