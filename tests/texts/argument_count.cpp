// Compiled by the tests, never linked: a text given another number of
// arguments than its placeholders take must not compile.
#include "core/Texts.h"

std::wstring TooLargeMessage() {
    using namespace tulma::texts;
#if TULMA_ARGUMENTS == 2
    return Format(kPictureTooLargeToCompose, L"a.png", 12000);
#elif TULMA_ARGUMENTS == 3
    return Format(kPictureTooLargeToCompose, L"a.png", 12000, 10000);
#elif TULMA_ARGUMENTS == 4
    return Format(kPictureTooLargeToCompose, L"a.png", 12000, 10000, L"x");
#endif
}
