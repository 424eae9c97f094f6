#pragma once

#include <QObject>

// Keeps a window's old-style X11 names right: Qt converts the title for
// WM_NAME through the process's locale, so without one (LANG unset) WM_NAME
// holds the title's UTF-8 bytes typed as Latin-1 (STRING), and a window
// manager that reads only WM_NAME shows "Â´" for "´". After Qt has written them, this
// writes WM_NAME and WM_ICON_NAME again as Latin-1, which every caption of the
// game is. On other platforms it does nothing.
class X11WindowNames : public QObject {
public:
    explicit X11WindowNames(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void write() const;

    QWidget* m_window;
};
