#pragma once

#include <QLoggingCategory>

// "dv.assets": one warning for each embedded picture or font that cannot be
// read, naming it; the game goes on without it, as it can.
Q_DECLARE_LOGGING_CATEGORY(lcAssets)
