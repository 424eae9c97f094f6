/*
 * Calls an event callback, treating an empty one as nothing to do and turning whatever it throws
 * into an error box.
 */
#include "toolkit/controls/handler.h"

#include "toolkit/controls/message_box.h"

#include <exception>

void runHandler(const std::function<void()>& handler)
{
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}
