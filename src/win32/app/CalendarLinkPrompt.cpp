// rand_s is declared only when asked for before the C library's headers.
#define _CRT_RAND_S
#include "win32/app/CalendarLinkPrompt.h"

#include "core/Texts.h"
#include "widget/CalendarLink.h"
#include "win32/base/ErrorBox.h"

#include <cstdint>
#include <cstdlib>

namespace tulma {
namespace {

std::uint64_t SystemRandom() {
    unsigned int high = 0, low = 0;
    rand_s(&high);
    rand_s(&low);
    return std::uint64_t{high} << 32 | low;
}

thread_local HHOOK subscribeHook = nullptr;

// The box's OK and Cancel named for what they do, as it first activates.
LRESULT CALLBACK NameSubscribeButtons(int code, WPARAM wp, LPARAM lp) {
    const HHOOK hook = subscribeHook;
    if (code == HCBT_ACTIVATE && hook) {
        const HWND box = reinterpret_cast<HWND>(wp);
        SetDlgItemTextW(box, IDOK, texts::kCalendarLinkSubscribe.Get());
        SetDlgItemTextW(box, IDCANCEL, texts::kCancel.Get());
        subscribeHook = nullptr;
        UnhookWindowsHookEx(hook);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// "구독" (the default) or "취소"; true for "구독".
bool AskSubscribe(HWND owner, const std::wstring& question) {
    subscribeHook = SetWindowsHookExW(WH_CBT, NameSubscribeButtons, nullptr, GetCurrentThreadId());
    const int answer =
        MessageBoxW(owner, question.c_str(), texts::kProgramName,
                    MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_SETFOREGROUND);
    if (subscribeHook) UnhookWindowsHookEx(subscribeHook);
    subscribeHook = nullptr;
    return answer == IDOK;
}

bool asking = false;

} // namespace

void OfferCalendarLink(HWND owner, const std::wstring& argument, ProgramState& state) {
    const CalendarLinkOffer offer = ReadCalendarLink(argument, state.Subscriptions());
    if (offer.kind == CalendarLinkOffer::Kind::NotALink) return;
    if (asking) {
        // Read anew once the open question is answered: it may add this very feed.
        ShowInfoBox(owner, texts::kCalendarLinkWaiting.Get());
        return;
    }
    asking = true;
    switch (offer.kind) {
    case CalendarLinkOffer::Kind::NotALink:
        break;
    case CalendarLinkOffer::Kind::Unreadable:
        ShowWarningBox(owner, offer.message);
        break;
    case CalendarLinkOffer::Kind::AlreadySubscribed:
        ShowInfoBox(owner, offer.message);
        break;
    case CalendarLinkOffer::Kind::Subscribe:
        if (!offer.unencryptedQuestion.empty() && !AskYesNo(owner, offer.unencryptedQuestion))
            break;
        if (!AskSubscribe(owner, offer.message)) break;
        // The list as it is now: the question ran a message loop of its own.
        if (ReadCalendarLink(argument, state.Subscriptions()).kind ==
            CalendarLinkOffer::Kind::Subscribe)
            state.SetSubscriptions(
                WithLinkedCalendar(state.Subscriptions(), offer, SystemRandom()));
        break;
    }
    asking = false;
}

} // namespace tulma
