/*
 * Writes lines to stdout, flushing after each one, then hands the line to the listener held in one
 * function-local static, which setCapture replaces.
 */
#include "engine/core/console.h"

#include <cstdio>

namespace engine::console {

namespace {
std::function<void(const std::string&)>& capture() {
    static std::function<void(const std::string&)> c;
    return c;
}
}  // namespace

void print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (capture()) capture()(line);
}

void setCapture(std::function<void(const std::string&)> c) {
    capture() = std::move(c);
}

}  // namespace engine::console
