// The language the program starts in when nothing is stored yet: Korean on a
// Korean Windows, English on any other.
#pragma once
#include "core/Texts.h"

namespace tulma {

texts::Language WindowsDisplayLanguage();

} // namespace tulma
