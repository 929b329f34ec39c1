// The UI Automation provider of a window whose parts an AccessibleTree
// describes (widget/AccessibleTree.h): one COM element per node, found again
// by its automation id in the tree of the moment, so an element a client
// holds across a month change answers for the same button, or says it is
// gone. uiautomationcore.dll is looked up at run time; without it the
// window answers WM_GETOBJECT as before.
#pragma once
#include "widget/AccessibleTree.h"

#include <windows.h>

#include <memory>
#include <string>

struct IRawElementProviderSimple;

namespace tulma {

// What the provider reads and asks of its window. Calls come on the
// window's thread.
class AccessibleSource {
  public:
    virtual ~AccessibleSource() = default;
    virtual const AccessibleTree& AccessibleNodes() = 0;
    virtual HWND AccessibleWindow() const = 0;
    // Does what a click on the node (or marking the day) does; a command
    // that opens a menu or a dialog is posted, so the client is not held.
    virtual void InvokeAccessible(const AccessibleNode& node) = 0;
    // The node that has the keyboard focus while the window has it, -1 for none.
    virtual int AccessibleFocus() = 0;
};

struct AccessibleProviderState;

class UiaProvider {
  public:
    explicit UiaProvider(AccessibleSource& source);
    UiaProvider(const UiaProvider&) = delete;
    UiaProvider& operator=(const UiaProvider&) = delete;
    // The elements clients still hold say they are gone from then on.
    ~UiaProvider();

    // WM_GETOBJECT: true, with `result`, for UI Automation's own request.
    bool Answer(WPARAM wp, LPARAM lp, LRESULT& result);
    // The element of a node by its automation id, with a reference for the
    // caller; null where there is none. The root for the window's own id.
    IRawElementProviderSimple* Element(const std::wstring& automationId);
    // Told to listening clients only: a node's name changed (the clock's
    // minute), the marked day moved (selection and focus).
    void NameChanged(const std::wstring& automationId, const std::wstring& before,
                     const std::wstring& after);
    void SelectionMoved(const std::wstring& automationId, bool focused);
    // Whether a client listens for events now; false without UI Automation.
    static bool ClientsListening();
    // Whether uiautomationcore.dll and its functions were found.
    static bool Available();

  private:
    std::shared_ptr<AccessibleProviderState> state_;
};

} // namespace tulma
