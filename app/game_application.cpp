/*
 * Sets up the application object, passes each event delivery through runHandler, and tells in
 * words why no display can be opened.
 */
#include "game_application.h"

#include "fonts.h"
#include "handler.h"
#include "picture.h"

#include <QIcon>
#include <QPixmap>
#include <cstdlib>
#include <xcb/xcb.h>

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // No display name: Qt would append it to every window title.
    setApplicationName(QStringLiteral("dered-vidud"));
    setDesktopFileName(QStringLiteral("dk.flimmerholt.DeredVidud"));
    // QPixmap needs the QGuiApplication, which the base constructor has set up by now.
    setWindowIcon(QIcon(QPixmap::fromImage(readPicture(QStringLiteral(":/assets/icon.png")))));
    setStyle(QStringLiteral("Fusion"));
    loadEmbeddedFonts();
}

bool GameApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    // If the delivery throws, the assignment is skipped and handled stays false.
    runHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

// Empty means no problem was found. A chosen platform or a Wayland display is not tried out, only
// an X display is.
std::string displayProblem()
{
    auto value = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    if (!value("QT_QPA_PLATFORM").empty() || !value("WAYLAND_DISPLAY").empty()) return {};
    const std::string display = value("DISPLAY");
    if (display.empty()) return "no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset)";
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect never returns null: a failed connection is an object too, and must still be
    // disconnected to free it.
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed) return "cannot open the display " + display + " (is the X server running, and may this user use it?)";
    return {};
}
