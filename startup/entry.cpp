// The process entry point: the start-up module runs from here once the engine stands.
#include <cstdio>

#include "startup/config.h"

int main() {
    std::printf("%s %s: the engine is not built yet\n", startup::config::kDisplayName, startup::config::kVersion);
    return 1;
}
