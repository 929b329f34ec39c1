/*
 * Turns an executable's path into a title: C:\Apps\MyTool.v2.exe gives Mytool.
 */
#include "settings/ProgramFile.h"

#include <cwctype>

namespace tulma {

std::wstring ApplicationTitleFor(std::wstring_view exePath) {
    const size_t slash = exePath.find_last_of(L"\\/");
    std::wstring_view name = slash == std::wstring_view::npos ? exePath : exePath.substr(slash + 1);
    // Without a dot, find returns npos and the whole name stays; a leading dot leaves an empty
    // title.
    name = name.substr(0, name.find(L'.'));
    std::wstring title(name);
    for (size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(title[i])));
    return title;
}

} // namespace tulma
