#pragma once

#include <QApplication>

// The application object: names the game to the desktop and sets its look.
// An error escaping an event handler is caught where the handler runs
// (runHandler), which also covers a handler called outside event delivery.
class GameApplication : public QApplication {
public:
    GameApplication(int& argc, char** argv);
};
