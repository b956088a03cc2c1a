// Regional number settings from localeconv().
#include "regional_settings.h"

#include <clocale>

namespace plat {

NumberSeparators RegionalNumberSeparators() {
  const std::lconv* conv = std::localeconv();
  NumberSeparators separators;
  separators.thousands = conv->thousands_sep ? conv->thousands_sep : "";
  separators.decimal = conv->decimal_point && *conv->decimal_point ? conv->decimal_point : ".";
  return separators;
}

}  // namespace plat
