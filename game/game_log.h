#pragma once

#include "rules/outcome.h"

#include <QLoggingCategory>

// Off unless asked for (QT_LOGGING_RULES="dv.*=true"): together with
// "dv.platform" they follow a whole game in a bug report.
// "dv.rules": each click on a square and what it led to, in the rules' terms.
Q_DECLARE_LOGGING_CATEGORY(lcRules)
// "dv.window": the screens as they change, the characters chosen, the message box, the close.
Q_DECLARE_LOGGING_CATEGORY(lcWindow)

// One outcome as the log tells it: "piece 1 stands on square 5".
QString outcomeForLog(const rules::Outcome& outcome);
