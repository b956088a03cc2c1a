// The regional number settings: the thousands separator and the decimal separator of the
// user's locale (LC_NUMERIC), as the formatting routines take them.
#pragma once

#include <string>

namespace plat {

struct NumberSeparators {
  std::string thousands;  // may be empty: no grouping
  std::string decimal;
};

// Read from localeconv() of the current C locale.
NumberSeparators RegionalNumberSeparators();

}  // namespace plat
