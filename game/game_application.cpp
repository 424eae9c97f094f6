/*
 * Sets the application-wide name, desktop file name, window icon and widget style once, as the
 * application object is constructed.
 */
#include "game/game_application.h"

#include "toolkit/core/asset_log.h"
#include "toolkit/core/density.h"

#include <QIcon>
#include <QPixmap>

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // No display name: Qt would append it to every window title.
    setApplicationName(QStringLiteral("dered-vidud"));
    setDesktopFileName(QStringLiteral(DV_APP_ID));
    const QString iconFile = QStringLiteral(":/assets/icon.png");
    const QImage icon = readPicture(iconFile);
    // Only a warning: a null image gives an empty pixmap, and the game starts without its own
    // icon.
    if (icon.isNull()) qCWarning(lcAssets).noquote() << "cannot read the window icon" << iconFile;
    setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    setStyle(QStringLiteral("Fusion"));
}
