// The web addresses the program opens, all in one place: the maker's home
// page, its community cafe and the calendar's help page.
#pragma once

namespace tulma {

// Shown as the home-page link's caption and named in the about box's notice.
inline constexpr wchar_t kHomePageHost[] = L"www.tulma.com";
inline constexpr wchar_t kHomePageAddress[] = L"https://www.tulma.com/";
inline constexpr wchar_t kCommunityAddress[] = L"https://cafe.naver.com/tulmautility";
inline constexpr wchar_t kHelpAddress[] = L"https://www.tulma.com/helper.asp?program=tulmacalendar";

} // namespace tulma
