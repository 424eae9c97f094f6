/*
 * Builds the printable form of a value byte by byte, escaping what would break a line.
 */
#include "desktop/shown_value.h"

#include <cstdio>

std::string shownValue(std::string_view value, size_t longest)
{
    std::string shown;
    for (size_t i = 0; i < value.size(); ++i) {
        // Tested on the escaped length before each byte, so an escape can overrun: 59 characters
        // and a four-character escape make 63, then "..." follows.
        if (shown.size() >= longest) return shown + "...";
        const auto c = static_cast<unsigned char>(value[i]);
        switch (c) {
        case '\n': shown += "\\n"; break;
        case '\t': shown += "\\t"; break;
        case '\r': shown += "\\r"; break;
        case '\\': shown += "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                // Backslash, x, two hex digits and the closing null.
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
                shown += escaped;
            } else {
                shown += char(c);
            }
        }
    }
    return shown;
}
