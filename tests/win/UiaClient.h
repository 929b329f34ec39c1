// The few methods of UI Automation's client (IUIAutomation) the tests call,
// declared in the order of the Windows SDK's UIAutomationClient.h: MinGW-w64
// does not declare the client. Unused slots are placeholders of the right
// count, never called.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <type_traits>

namespace tulma::test::uia {

// Gives the tests two ways to read a UI Automation tree as a client: COM interfaces, and a table
// of plain functions found in uiautomationcore.dll. On the COM side an IAutomation turns a window
// into an IElement, which is searched with a condition and answers with an element array. On the
// flat side a window becomes a node, which is queried, searched and released through one
// FlatClient. Flat() fills that table once for the process, and a caller must ask Available()
// before it calls through a pointer in it.
struct IElement;
struct IElementArray : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Length(int* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElement(int index, IElement** element) = 0;
};
struct ICondition : IUnknown {};
// A call goes by its slot in the vtable, not by its name. After IUnknown's three methods SetFocus
// is slot 3, FindAll slot 6 and GetCurrentPropertyValue slot 10, so taking out or moving a method
// above one in use would call a different function. Methods missing after the last one declared
// shift nothing.
struct IElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int scope, ICondition* c, IElement** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(int scope, ICondition* c, IElementArray** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int, ICondition*, IUnknown*,
                                                          IElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(int, ICondition*, IUnknown*,
                                                        IElementArray**) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(IUnknown*, IElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int property, VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int, BOOL, VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(int, VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx(int, BOOL, VARIANT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int pattern, REFIID iid,
                                                          void** object) = 0;
};
struct ITreeWalker : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetParentElement(IElement* e, IElement** parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(IElement* e, IElement** first) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLastChildElement(IElement* e, IElement** last) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(IElement* e, IElement** next) = 0;
};
// The same slot rule holds here: ElementFromHandle must stay slot 6 and CreateTrueCondition slot
// 21. Parameters typed IUnknown* stand for other interface pointers, which are passed the same
// way.
struct IAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements(IElement*, IElement*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY*, SAFEARRAY*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IElement** root) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, IElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT at, IElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IElement** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(IUnknown*, IElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(HWND, IUnknown*, IElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(POINT, IUnknown*, IElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(IUnknown*, IElement**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(ICondition*, ITreeWalker**) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker(ITreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker(ITreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker(ITreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition(ICondition** c) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewCondition(ICondition** c) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewCondition(ICondition** c) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateCacheRequest(IUnknown** request) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(ICondition** c) = 0;
};
struct IInvokePattern : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

// The interfaces above carry no uuid of their own, so __uuidof cannot name them and the ids are
// passed by hand to CoCreateInstance.
inline constexpr CLSID kCUIAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
inline constexpr IID kIUIAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
inline constexpr IID kIInvokePattern = {
    0xfb377fbe, 0x8ea6, 0x46d5, {0x9c, 0x73, 0x64, 0x99, 0x64, 0x2d, 0x30, 0x59}};
// Bits of one set together with kTreeScopeElement: 1 | 2 | 4 = 7 covers an element and everything
// below it.
inline constexpr int kTreeScopeChildren = 2, kTreeScopeDescendants = 4;

} // namespace tulma::test::uia

namespace tulma::test::uia {

// The flat client API (UIAutomationCoreApi.h), looked up in uiautomationcore.dll.
using HNode = void*;
inline constexpr int kConditionTrue = 0, kTreeScopeElement = 1, kElementModeFull = 1;
// A condition that is simply true needs no more than its type.
struct Condition {
    int type;
};
// Each array goes with its own count and stays the caller's, so it must live until the call
// returns; a null array takes the count 0.
struct CacheRequest {
    Condition* viewCondition;
    int scope;
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode;
};
// A maxDepth of -1 sets no limit, so the search also reaches the children of children.
struct FindParams {
    int maxDepth;
    BOOL findFirst;
    BOOL excludeRoot;
    Condition* condition;
};
// WINAPI is part of each pointer's type: on 32-bit Windows a call with another convention would
// unbalance the stack.
struct FlatClient {
    HRESULT(WINAPI* nodeFromHandle)(HWND, HNode*) = nullptr;
    HRESULT(WINAPI* getPropertyValue)(HNode, int, VARIANT*) = nullptr;
    HRESULT(WINAPI* find)
    (HNode, FindParams*, CacheRequest*, SAFEARRAY**, SAFEARRAY**, SAFEARRAY**) = nullptr;
    BOOL(WINAPI* nodeRelease)(HNode) = nullptr;
    // All or nothing: a single export that was not found leaves its pointer null and makes the
    // whole client unavailable.
    bool Available() const { return nodeFromHandle && getPropertyValue && find && nodeRelease; }
};
inline const FlatClient& Flat() {
    static const FlatClient f = [] {
        FlatClient c;
        // The library is not freed again, so the pointers stay valid until the process ends.
        HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
        // The cast takes its type from the field it fills, so each signature is written once, in
        // FlatClient. A name the library does not export gives null.
        auto get = [dll](auto& p, const char* name) {
            p = reinterpret_cast<std::remove_reference_t<decltype(p)>>(
                reinterpret_cast<void*>(GetProcAddress(dll, name)));
        };
        // Without the library the pointers keep their null defaults, and the caller learns of it
        // from Available().
        if (dll) {
            get(c.nodeFromHandle, "UiaNodeFromHandle");
            get(c.getPropertyValue, "UiaGetPropertyValue");
            get(c.find, "UiaFind");
            get(c.nodeRelease, "UiaNodeRelease");
        }
        return c;
    }();
    return f;
}

} // namespace tulma::test::uia
