// What both programs do right after creating their application object, before any window: the
// skin's base font for every control, and Qt's own texts (the buttons of message boxes, the file
// dialogs) in the language of the user's locale, as the system's own dialogs would show them.
#pragma once

namespace plat {

// Qt's translation is taken from Qt's installed translations (Debian's qt6-translations-l10n)
// for the locale that LANG, LC_MESSAGES or LC_ALL name; without one for that locale the texts
// stay English.
void PrepareApplication();

}  // namespace plat
