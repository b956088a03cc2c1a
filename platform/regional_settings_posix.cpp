// Regional number settings from the numeric locale's own data.
#include "regional_settings.h"

#include "category_locale_posix.h"

namespace plat {

NumberSeparators RegionalNumberSeparators() {
  const posix::CategoryLocale numeric("LC_NUMERIC", LC_NUMERIC_MASK);
  NumberSeparators separators{"", "."};
  if (!numeric.Available()) return separators;
  separators.thousands = numeric.Info(THOUSEP);
  if (const char* decimal = numeric.Info(RADIXCHAR); *decimal) separators.decimal = decimal;
  return separators;
}

}  // namespace plat
