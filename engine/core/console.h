#pragma once
/// The console: plain lines on stdout. Every trace line of the engine and the game goes through
/// print(), so the test harness can read them back.

#include <functional>
#include <string>

namespace engine::console {

/// Writes one line (a newline is added) to stdout and to the capture, if one is set.
void print(const std::string& line);

/// Receives every printed line while set; pass nullptr to stop. Used by the test harness.
void setCapture(std::function<void(const std::string&)> capture);

}  // namespace engine::console
