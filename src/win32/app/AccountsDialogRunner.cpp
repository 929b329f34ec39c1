/*
 * Runs the accounts dialog as a round trip. The dialog gets the state's accounts and a set of
 * callbacks into the scheduler. On OK the edited accounts and the entered logins come back, and
 * the logins go to the vault before the accounts go to the state. Without OK this code writes to
 * neither. The callbacks hold the scheduler by reference, so it has to outlive the
 * AccountsServices made from it.
 */
#include "win32/app/AccountsDialogRunner.h"

#include "caldav/AccountStatusText.h"
#include "core/Texts.h"
#include "core/Utf8.h"
#include "win32/base/ErrorBox.h"
#include "win32/dialogs/AccountsDialog.h"

#include <commdlg.h>

namespace tulma {
namespace {

bool ChooseCalendarColour(HWND owner, COLORREF& colour) {
    // Static, so custom colours mixed in the picker last from one opening to the next while the
    // program runs.
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = colour;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancel and a picker that fails both end here, with the caller's colour unchanged.
    if (!ChooseColorW(&cc)) return false;
    colour = cc.rgbResult;
    return true;
}

} // namespace

AccountsServices AccountsServicesFor(ProgramState& state, AccountScheduler& scheduler) {
    AccountsServices services;
    services.accounts = state.Accounts();
    services.discover = [&scheduler](const std::wstring& server, AccountLogin login,
                                     std::function<void(const FoundAccount&)> done) {
        scheduler.DiscoverAccount(
            server, std::move(login), [done = std::move(done)](const AccountDiscovery& d) {
                FoundAccount found;
                found.problem = caldav::AccountProblemText(d.failure);
                found.server = d.server;
                found.home = d.home;
                for (const caldav::RemoteCalendar& c : d.calendars) {
                    FoundCalendar f;
                    f.address = c.address.Url();
                    f.name = FromUtf8(c.name);
                    // A colour that does not read leaves the field at its default.
                    if (const auto colour = caldav::ColourOfCalendar(c.colour))
                        f.colour = static_cast<Colour>(*colour);
                    f.writable = c.writable;
                    found.calendars.push_back(std::move(f));
                }
                // Runs for a failed discovery too, with the problem text set from the failure.
                // `found` lives only for this call.
                done(found);
            });
    };
    services.status = [&scheduler](const std::wstring& id) { return scheduler.StatusText(id); };
    services.refresh = [&scheduler](const std::wstring& id) { scheduler.RefreshNow(id); };
    services.chooseColour = ChooseCalendarColour;
    return services;
}

void KeepAccounts(HWND owner, ProgramState& state, CredentialVault& vault,
                  std::vector<CalendarAccount> accounts,
                  std::map<std::wstring, AccountLogin> logins) {
    // A password Windows does not keep leaves its account out: it could never sync.
    for (auto& [id, login] : logins)
        if (!vault.Keep(id, login)) {
            // One box for each login refused; the accounts that remain are still saved below.
            ShowErrorBox(owner, texts::kAccountNoPassword.Get());
            std::erase_if(accounts, [&](const CalendarAccount& a) { return a.id == id; });
        }
    state.SetAccounts(std::move(accounts));
}

bool ShowAccountsDialog(HWND owner, ProgramState& state, CredentialVault& vault,
                        AccountScheduler& scheduler) {
    std::vector<CalendarAccount> accounts;
    std::map<std::wstring, AccountLogin> logins;
    if (!RunAccountsDialog(owner, AccountsServicesFor(state, scheduler), accounts, logins))
        return false;
    KeepAccounts(owner, state, vault, std::move(accounts), std::move(logins));
    return true;
}

} // namespace tulma
