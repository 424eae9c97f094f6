#pragma once

#include <QApplication>

// The application object: names the game, and, as a last net behind the
// controls' own, shows any error that escapes event delivery in an error box
// instead of letting it unwind through the event loop; the game carries on.
class GameApplication : public QApplication {
public:
    GameApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
