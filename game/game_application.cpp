#include "game/game_application.h"

#include "toolkit/controls/handler.h"
#include "toolkit/controls/picture.h"

#include <QIcon>
#include <QPixmap>

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // No display name: Qt would append it to every window title.
    setApplicationName(QStringLiteral("dered-vidud"));
    setDesktopFileName(QStringLiteral("dk.flimmerholt.DeredVidud"));
    setWindowIcon(QIcon(QPixmap::fromImage(readPicture(QStringLiteral(":/assets/icon.png")))));
    setStyle(QStringLiteral("Fusion"));
}

bool GameApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
