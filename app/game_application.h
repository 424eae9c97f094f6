#pragma once

#include <QApplication>

// The application object: names the game, and shows any error that escapes an
// event handler in an error box instead of letting it unwind through the event
// loop; the game then carries on.
class GameApplication : public QApplication {
public:
    GameApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// True when there is a display to open the window on (or a platform chosen explicitly).
bool displayAvailable();
