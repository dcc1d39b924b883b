#include "screens/screen_text.h"

#include <cmath>
#include <cstdio>

namespace screens {

std::string coinText(double numMonedas) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06lld", static_cast<long long>(std::trunc(numMonedas)));
    return buf;
}

std::string numberText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

}  // namespace screens
