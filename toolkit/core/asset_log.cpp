/*
 * Defines the category object behind the warnings about unreadable embedded assets.
 */
#include "toolkit/core/asset_log.h"

Q_LOGGING_CATEGORY(lcAssets, "dv.assets")
