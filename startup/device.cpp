/*
 * Turns the device description into flags; the model prefix picks the Apple or Android branch, and
 * Android models are then narrowed down.
 */
#include "startup/device.h"

namespace startup {

namespace {
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

DeviceFlags deviceFlags(const DeviceInfo& info) {
    DeviceFlags f;
    if (info.simulator) f.isSimulator = true;
    // The width check avoids dividing by zero. The limit is exclusive: 960 by 640 gives 1.5 and is
    // not tall, 1136 by 640 gives 1.775 and is.
    if (info.pixelWidth > 0 && static_cast<double>(info.pixelHeight) / info.pixelWidth > 1.5) f.isTall = true;

    if (startsWith(info.model, "iP")) {
        f.isApple = true;
        if (startsWith(info.model, "iPad")) f.is_iPad = true;
        return f;
    }
    // Everything that is not an Apple model counts as Android, desktop runs included.
    f.isAndroid = true;
    f.isGoogle = true;
    if (info.model == "Kindle Fire" || info.model == "WFJWI" || startsWith(info.model, "KF")) {
        f.isKindleFire = true;
        f.isGoogle = false;
    }
    if (startsWith(info.model, "Nook") || startsWith(info.model, "BNRV") || startsWith(info.model, "BNTV")) {
        f.isNook = true;
        f.isGoogle = false;
    }
    return f;
}

}  // namespace startup
