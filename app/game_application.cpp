#include "game_application.h"

#include "fonts.h"
#include "message_box.h"

#include <QIcon>
#include <cstdlib>
#include <exception>

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // No display name: Qt would append it to every window title.
    setApplicationName(QStringLiteral("dered-vidud"));
    setDesktopFileName(QStringLiteral("dk.flimmerholt.DeredVidud"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    setStyle(QStringLiteral("Fusion"));
    loadEmbeddedFonts();
}

bool GameApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
    return false;
}

bool displayAvailable()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}
