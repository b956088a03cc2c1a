// The regional number settings: the thousands separator and the decimal separator of the
// user's locale (LC_NUMERIC), as the formatting routines take them.
#pragma once

#include <string>

namespace plat {

struct NumberSeparators {
  std::string thousands;  // may be empty: no grouping
  std::string decimal;
};

// Those of the locale that LC_ALL, LC_NUMERIC or LANG names for numbers, whatever the other
// categories name; the "C" locale's (no grouping, ".") when that locale is not available.
NumberSeparators RegionalNumberSeparators();

}  // namespace plat
