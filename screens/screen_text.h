#pragma once
/// Number texts shared by the screens.

#include <string>

namespace screens {

/// A coin balance as the counters show it: its whole part, at least six digits ("%06d").
std::string coinText(double numMonedas);
/// A number as the console prints it: whole numbers without a decimal point ("%.14g").
std::string numberText(double value);

}  // namespace screens
