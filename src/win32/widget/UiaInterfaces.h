// UI Automation's provider patterns and its client, declared as the Windows
// SDK does: MinGW-w64's headers carry only IRawElementProviderSimple and the
// fragment interfaces, and no import library for uiautomationcore.dll.
#pragma once
#include <windows.h>
#include <ole2.h>
// Not uiautomationcoreapi.h: MinGW-w64's names a parameter `new`, which C++ refuses.
#include <uiautomationcore.h>

#if defined(__MINGW32__)
// These numbers cross the COM boundary through get_RowOrColumnMajor, so they have to match the
// SDK's.
enum RowOrColumnMajor {
    RowOrColumnMajor_RowMajor = 0,
    RowOrColumnMajor_ColumnMajor = 1,
    RowOrColumnMajor_Indeterminate = 2
};

// In these interfaces the order of the methods is the contract: a COM caller picks a vtable slot
// by position, not by name. IUnknown fills slots 0 to 2, so Invoke has to sit in slot 3. A method
// added, moved or dropped would send a caller into the wrong function.
struct IInvokeProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
// GetSelection hands out a SAFEARRAY that the caller destroys.
struct ISelectionProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* result) = 0;
};
struct ISelectionItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** r) = 0;
};
// Rows and columns count from 0, so the last cell is at get_RowCount - 1 and get_ColumnCount - 1.
struct IGridProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetItem(int row, int column,
                                              IRawElementProviderSimple** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RowCount(int* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ColumnCount(int* result) = 0;
};
struct IGridItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Row(int* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Column(int* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RowSpan(int* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** r) = 0;
};
struct ITableProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(RowOrColumnMajor* result) = 0;
};
struct ITableItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** result) = 0;
};

// Ties the interface to its id so that __uuidof works on it under MinGW. QueryInterface compares
// against these ids and clients ask with the SDK's, so one wrong byte makes the pattern look
// unsupported.
__CRT_UUID_DECL(IInvokeProvider, 0x54fcb24b, 0xe18e, 0x47a2, 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75,
                0x99, 0xa2)
__CRT_UUID_DECL(ISelectionProvider, 0xfb8b03af, 0x3bdf, 0x48d4, 0xbd, 0x36, 0x1a, 0x65, 0x79, 0x3b,
                0xe1, 0x68)
__CRT_UUID_DECL(ISelectionItemProvider, 0x2acad808, 0xb2d4, 0x452d, 0xa4, 0x07, 0x91, 0xff, 0x1a,
                0xd1, 0x67, 0xb2)
__CRT_UUID_DECL(IGridProvider, 0xb17d6187, 0x0907, 0x464b, 0xa1, 0x68, 0x0e, 0xf1, 0x7a, 0x15, 0x72,
                0xb1)
__CRT_UUID_DECL(IGridItemProvider, 0xd02541f1, 0xfb81, 0x4d64, 0xae, 0x32, 0xf5, 0x20, 0xf8, 0xa6,
                0xdb, 0xd1)
__CRT_UUID_DECL(ITableProvider, 0x9c860395, 0x97b3, 0x490a, 0xb5, 0x2a, 0x85, 0x8c, 0xc2, 0x2a,
                0xf1, 0x66)
__CRT_UUID_DECL(ITableItemProvider, 0xb9734fa6, 0x771f, 0x4d78, 0x9c, 0x90, 0x25, 0x17, 0x99, 0x93,
                0x49, 0xcd)
#endif

namespace tulma::uia {

// Property, pattern, event and control type ids (UIAutomationClient.h).
enum : PROPERTYID {
    kRuntimeIdProperty = 30000,
    kBoundingRectangleProperty = 30001,
    kProcessIdProperty = 30002,
    kControlTypeProperty = 30003,
    kLocalizedControlTypeProperty = 30004,
    kNameProperty = 30005,
    kHasKeyboardFocusProperty = 30008,
    kIsKeyboardFocusableProperty = 30009,
    kIsEnabledProperty = 30010,
    kAutomationIdProperty = 30011,
    kClassNameProperty = 30012,
    kHelpTextProperty = 30013,
    kIsControlElementProperty = 30016,
    kIsContentElementProperty = 30017,
    kIsOffscreenProperty = 30022,
    kFrameworkIdProperty = 30024,
};
// GetPatternProvider turns each of these into the matching interface id; an id it does not list
// reads as an unsupported pattern.
enum : PATTERNID {
    kInvokePattern = 10000,
    kSelectionPattern = 10001,
    kGridPattern = 10006,
    kGridItemPattern = 10007,
    kSelectionItemPattern = 10010,
    kTablePattern = 10012,
    kTableItemPattern = 10013,
};
enum : EVENTID {
    kPropertyChangedEvent = 20004,
    kFocusChangedEvent = 20005,
    kElementSelectedEvent = 20012,
};
enum : CONTROLTYPEID {
    kButtonControl = 50000,
    kCalendarControl = 50001,
    kTextControl = 50020,
    kDataGridControl = 50028,
    kDataItemControl = 50029,
    kHeaderItemControl = 50035,
};
// First number of an element's runtime id. It asks UI Automation to put the host window's own id
// in front, so the number after it needs to be unique only within that window.
inline constexpr int kAppendRuntimeId = 3;
// Negative, so Answer narrows the message's lParam to LONG before it compares.
inline constexpr LONG kRootObjectId = -25; // UiaRootObjectId
// Returned by an element whose node has left the tree or whose window has gone.
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);

// uiautomationcore.dll's functions, looked up once; all null where the
// system has no UI Automation.
struct CoreFunctions {
    // Needed, with hostProviderFromHwnd, for a window to answer at all. The event functions below
    // are optional, and the code that calls one tests its pointer first.
    LRESULT(WINAPI* returnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
    HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**);
    BOOL(WINAPI* clientsAreListening)();
    HRESULT(WINAPI* raisePropertyChanged)(IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT);
    HRESULT(WINAPI* raiseEvent)(IRawElementProviderSimple*, EVENTID);
    HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple*);
    // True says nothing about the event functions, which may still be null.
    bool Available() const { return returnRawElementProvider && hostProviderFromHwnd; }
};
// The one table for the process; the first call fills it.
const CoreFunctions& Core();

} // namespace tulma::uia
