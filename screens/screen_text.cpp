/*
 * Formats numbers with snprintf into a 32-byte stack buffer, which bounds the text; a balance of
 * 1234 becomes 001234.
 */
#include "screens/screen_text.h"

#include <cstdio>

#include "engine/core/numbers.h"

namespace screens {

std::string coinText(double numMonedas) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06lld", engine::wholePart(numMonedas));
    return buf;
}

std::string numberText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

}  // namespace screens
