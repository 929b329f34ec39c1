/*
 * Compares only the primary language of the user's interface language, so its regional variant
 * makes no difference.
 */
#include "win32/base/UiLanguage.h"

#include <windows.h>

namespace tulma {

texts::Language WindowsDisplayLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KOREAN ? texts::Language::Korean
                                                                    : texts::Language::English;
}

} // namespace tulma
