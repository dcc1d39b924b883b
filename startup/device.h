#pragma once
/// The device flags, worked out once from the platform's model name, environment and pixel size.

#include <string>

namespace startup {

struct DeviceFlags {
    bool isApple = false;
    bool isAndroid = false;
    bool isGoogle = false;
    bool isKindleFire = false;
    bool isNook = false;
    bool is_iPad = false;
    bool isTall = false;
    bool isSimulator = false;
};

struct DeviceInfo {
    std::string model;
    bool simulator = false;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

/// Environment first, then the pixel ratio, then the model name (see the tests for the cases).
DeviceFlags deviceFlags(const DeviceInfo& info);

}  // namespace startup
