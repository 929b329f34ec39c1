/*
 * Lets UI Automation clients, such as screen readers, read and operate a window described by an
 * AccessibleSource. Answer hands UI Automation a root Element; from there clients walk the tree,
 * ask for patterns and call back, and an Element finds its node anew in the source's tree by
 * automation id. Elements share one state object with the provider, whose destructor clears the
 * source pointer in it, so an element that a client still holds then answers calls about its node
 * with kElementNotAvailable. NameChanged and SelectionMoved go the other way and raise events
 * while clients listen.
 */
#include "win32/widget/UiaProvider.h"

#include "core/Dpi.h"
#include "win32/widget/UiaInterfaces.h"

#include <oleauto.h>

#include <atomic>
#include <map>
#include <new>

namespace tulma {

namespace uia {

const CoreFunctions& Core() {
    // A function-local static is initialised once even when several threads arrive together, so
    // the table needs no lock and is constant afterwards.
    static const CoreFunctions functions = [] {
        CoreFunctions f{};
        // The module is never freed, because the pointers in the static table have to stay valid
        // until the process ends.
        HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
        // f was value-initialised, so without the library the table is all null and Available() is
        // false.
        if (!dll) return f;
        // The field's own type is deduced from `pointer`, so one lambda serves every signature. An
        // export the library lacks leaves that field null and the others unaffected.
        auto find = [dll](auto& pointer, const char* name) {
            pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(
                reinterpret_cast<void*>(GetProcAddress(dll, name)));
        };
        find(f.returnRawElementProvider, "UiaReturnRawElementProvider");
        find(f.hostProviderFromHwnd, "UiaHostProviderFromHwnd");
        find(f.clientsAreListening, "UiaClientsAreListening");
        find(f.raisePropertyChanged, "UiaRaiseAutomationPropertyChangedEvent");
        find(f.raiseEvent, "UiaRaiseAutomationEvent");
        find(f.disconnectProvider, "UiaDisconnectProvider");
        return f;
    }();
    return functions;
}

} // namespace uia

// Shared by the provider and every element it handed out; `source` is
// cleared when the window goes.
struct AccessibleProviderState {
    // Not owned. An element may outlive the window, so it has to test this for null before it asks
    // about nodes.
    AccessibleSource* source = nullptr;
    std::map<std::wstring, int> runtimeIds; // one number per automation id, never reused
    int RuntimeId(const std::wstring& id) {
        // The size is read before the insertion, so the first id gets 1 and the second 2. For an
        // id already in the map emplace changes nothing and the old number comes back. Entries
        // must not be erased: the size would shrink and a later id would get a number already in
        // use.
        const auto [it, added] = runtimeIds.emplace(id, static_cast<int>(runtimeIds.size()) + 1);
        return it->second;
    }
};

namespace {

// The VARIANT owns the new BSTR, so whoever receives it has to call VariantClear. The length is
// passed along, so the copy does not stop at a null character inside the text.
VARIANT Text(const std::wstring& s) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    return v;
}

VARIANT Number(int n) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// VARIANT_TRUE is -1, not 1, so a plain bool must not be stored in boolVal.
VARIANT Flag(bool b) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

// The node with the Window role is announced as a calendar, not as a window.
CONTROLTYPEID ControlType(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Window:
        return uia::kCalendarControl;
    case AccessibleRole::Button:
        return uia::kButtonControl;
    case AccessibleRole::DataGrid:
        return uia::kDataGridControl;
    case AccessibleRole::HeaderItem:
        return uia::kHeaderItemControl;
    case AccessibleRole::DataItem:
        return uia::kDataItemControl;
    case AccessibleRole::Text:
        return uia::kTextControl;
    }
    // Reached only by a value outside the cases above; text promises a client no pattern.
    return uia::kTextControl;
}

// One COM object for one node of the tree, whatever its role. It implements all the patterns, and
// QueryInterface shows those that fit the role the node has at the moment. It keeps the automation
// id rather than an index or a pointer to the node, so it still finds its node after the tree has
// been rebuilt in another order. Clients own it through the reference count.
class Element final : public IRawElementProviderSimple,
                      public IRawElementProviderFragment,
                      public IRawElementProviderFragmentRoot,
                      public IInvokeProvider,
                      public ISelectionProvider,
                      public ISelectionItemProvider,
                      public IGridProvider,
                      public IGridItemProvider,
                      public ITableProvider,
                      public ITableItemProvider {
  public:
    Element(std::shared_ptr<AccessibleProviderState> state, std::wstring id)
        : state_(std::move(state)), id_(std::move(id)) {}

    // The object is born with one reference, which belongs to the caller. Null means there was no
    // memory for it.
    static Element* Make(const std::shared_ptr<AccessibleProviderState>& state,
                         const std::wstring& id) {
        return new (std::nothrow) Element(state, id);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // COM wants *out null on failure, so it is cleared before anything else is decided.
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleNode* n = Node();
        // Without a node the role falls back to Text, which leaves IUnknown and the simple and
        // fragment interfaces. A client can thus still hold and release an element whose node has
        // gone.
        const AccessibleRole role = n ? n->role : AccessibleRole::Text;
        const bool root = n && n->parent < 0;
        // IUnknown must give the same pointer on every request, since COM clients compare it to
        // tell objects apart. The class has ten IUnknown bases, so one of them is fixed here.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple))
            *out = static_cast<IRawElementProviderSimple*>(this);
        else if (iid == __uuidof(IRawElementProviderFragment))
            *out = static_cast<IRawElementProviderFragment*>(this);
        else if (iid == __uuidof(IRawElementProviderFragmentRoot) && root)
            *out = static_cast<IRawElementProviderFragmentRoot*>(this);
        else if (iid == __uuidof(IInvokeProvider) && role == AccessibleRole::Button)
            *out = static_cast<IInvokeProvider*>(this);
        else if (role == AccessibleRole::DataGrid && iid == __uuidof(ISelectionProvider))
            *out = static_cast<ISelectionProvider*>(this);
        else if (role == AccessibleRole::DataGrid && iid == __uuidof(IGridProvider))
            *out = static_cast<IGridProvider*>(this);
        else if (role == AccessibleRole::DataGrid && iid == __uuidof(ITableProvider))
            *out = static_cast<ITableProvider*>(this);
        else if (role == AccessibleRole::DataItem && iid == __uuidof(ISelectionItemProvider))
            *out = static_cast<ISelectionItemProvider*>(this);
        else if (role == AccessibleRole::DataItem && iid == __uuidof(IGridItemProvider))
            *out = static_cast<IGridItemProvider*>(this);
        else if (role == AccessibleRole::DataItem && iid == __uuidof(ITableItemProvider))
            *out = static_cast<ITableItemProvider*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The decremented value is kept in a local, as the object may be gone by the time it is
        // returned.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* out) override {
        if (!out) return E_POINTER;
        // Windows calls a provider from its own threads unless told it is
        // apartment-bound; Wine 8 calls it on the window's thread either way,
        // and with COM threading a search from another thread hangs there.
        static const bool underWine =
            GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
        *out = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                            (underWine ? 0 : ProviderOptions_UseComThreading));
        return S_OK;
    }
    // Maps the pattern to an interface id and leaves the decision about the role to
    // QueryInterface. A button asked for the grid pattern gets E_NOINTERFACE there, which becomes
    // null with S_OK here: the way to say that a pattern is not supported.
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        IID iid{};
        switch (pattern) {
        case uia::kInvokePattern:
            iid = __uuidof(IInvokeProvider);
            break;
        case uia::kSelectionPattern:
            iid = __uuidof(ISelectionProvider);
            break;
        case uia::kGridPattern:
            iid = __uuidof(IGridProvider);
            break;
        case uia::kTablePattern:
            iid = __uuidof(ITableProvider);
            break;
        case uia::kSelectionItemPattern:
            iid = __uuidof(ISelectionItemProvider);
            break;
        case uia::kGridItemPattern:
            iid = __uuidof(IGridItemProvider);
            break;
        case uia::kTableItemPattern:
            iid = __uuidof(ITableItemProvider);
            break;
        default:
            return S_OK;
        }
        void* p = nullptr;
        // QueryInterface has already added the reference that goes to the client with *out.
        if (SUCCEEDED(QueryInterface(iid, &p))) {
            // The pattern interfaces all come from IUnknown; hand back the one asked for.
            *out = static_cast<IUnknown*>(p);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override {
        if (!out) return E_POINTER;
        // An empty VARIANT with S_OK means that the element has no value of its own, and UI
        // Automation then uses its default. Properties without a case, and an empty help text, end
        // that way.
        VariantInit(out);
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        switch (property) {
        case uia::kControlTypeProperty:
            *out = Number(static_cast<int>(ControlType(n->role)));
            break;
        case uia::kNameProperty:
            *out = Text(n->name);
            break;
        case uia::kHelpTextProperty:
            if (!n->helpText.empty()) *out = Text(n->helpText);
            break;
        case uia::kAutomationIdProperty:
            *out = Text(n->automationId);
            break;
        // There is no disabled state here: a node that exists counts as enabled and as a control.
        case uia::kIsEnabledProperty:
        case uia::kIsControlElementProperty:
            *out = Flag(true);
            break;
        // Headers stay in the control view but are left out of the content view, so a client
        // reading the content alone skips them.
        case uia::kIsContentElementProperty:
            *out = Flag(n->role != AccessibleRole::HeaderItem);
            break;
        // The root stands for the window, which takes the real keyboard focus; data items can have
        // the focus within it. Buttons report false although they can be invoked.
        case uia::kIsKeyboardFocusableProperty:
            *out = Flag(n->role == AccessibleRole::Window || n->role == AccessibleRole::DataItem);
            break;
        case uia::kHasKeyboardFocusProperty: {
            AccessibleSource* source = state_->source;
            // Focus is an index into the current tree, so this element's id is turned into an
            // index as well before the two are compared. A negative focus matches nothing, not
            // even a failed lookup, which is also -1.
            const int focus = source ? source->AccessibleFocus() : -1;
            *out = Flag(focus >= 0 && Index() == focus);
            break;
        }
        case uia::kFrameworkIdProperty:
            *out = Text(L"Win32");
            break;
        default:
            break;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        // Only the root stands for a real window. The other nodes answer null with S_OK, which
        // tells UI Automation that they have no window of their own.
        if (n->parent >= 0 || !uia::Core().hostProviderFromHwnd) return S_OK;
        // The source needs no test here: Node() gives a node only while the source is set.
        return uia::Core().hostProviderFromHwnd(state_->source->AccessibleWindow(), out);
    }

    // IRawElementProviderFragment
    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction,
                                       IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        const int i = Index();
        if (!tree || i < 0) return uia::kElementNotAvailable;
        // Stays negative for a direction without a neighbour.
        int to = -1;
        switch (direction) {
        case NavigateDirection_Parent:
            // The root's parent is negative, so the root answers null and UI Automation finds what
            // lies above it through the host provider.
            to = tree->nodes[static_cast<size_t>(i)].parent;
            break;
        case NavigateDirection_NextSibling:
            to = tree->NextSibling(i);
            break;
        case NavigateDirection_PreviousSibling:
            to = tree->PreviousSibling(i);
            break;
        case NavigateDirection_FirstChild:
            to = tree->FirstChild(i);
            break;
        case NavigateDirection_LastChild:
            to = tree->LastChild(i);
            break;
        }
        // The end of the tree is not an error: null with S_OK.
        if (to < 0) return S_OK;
        *out = static_cast<IRawElementProviderFragment*>(Of(*tree, to));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        if (n->parent < 0) return S_OK; // the window's host gives the root's
        // Two numbers: the append marker, then this id's number in the shared state. The third id
        // ever numbered gives {3, 3}. Elements made separately for the same id get the same pair,
        // which is how clients know them for the same part.
        SAFEARRAY* ids = SafeArrayCreateVector(VT_I4, 0, 2);
        if (!ids) return E_OUTOFMEMORY;
        LONG at = 0;
        LONG value = uia::kAppendRuntimeId;
        SafeArrayPutElement(ids, &at, &value);
        at = 1;
        value = state_->RuntimeId(id_);
        SafeArrayPutElement(ids, &at, &value);
        *out = ids;
        return S_OK;
    }
    // Goes from the tree's design units to the window's pixels and then to the screen, where UI
    // Automation expects a corner with width and height. A scaled rect from 15 to 75 in a client
    // area that starts at x = 200 gives left 215 and width 60.
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override {
        if (!out) return E_POINTER;
        *out = {};
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        const HWND window = state_->source->AccessibleWindow();
        const Rect r = ScaleRect(n->bounds, static_cast<int>(GetDpiForWindowOr96(window)));
        // The client area's corner in screen coordinates; added to the left and top only, since
        // width and height do not depend on where the window is.
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        *out = {static_cast<double>(origin.x + r.left), static_cast<double>(origin.y + r.top),
                static_cast<double>(r.right - r.left), static_cast<double>(r.bottom - r.top)};
        return S_OK;
    }
    // No other fragment is hosted inside this one, which null with S_OK expresses.
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return S_OK;
    }
    // Keyboard focus belongs to the window, not to a part of it, so the window takes it first. A
    // data item is then also passed to InvokeAccessible, the same call that Select makes.
    HRESULT STDMETHODCALLTYPE SetFocus() override {
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        ::SetFocus(state_->source->AccessibleWindow());
        if (n->role == AccessibleRole::DataItem) state_->source->InvokeAccessible(*n);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        // Node 0 serves as the root here, in Answer and in GetFocus, so the tree has to keep its
        // root first.
        if (!tree || tree->nodes.empty()) return uia::kElementNotAvailable;
        *out = static_cast<IRawElementProviderFragmentRoot*>(Of(*tree, 0));
        return S_OK;
    }

    // IRawElementProviderFragmentRoot
    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y,
                                                       IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        if (!tree) return uia::kElementNotAvailable;
        // The way back from get_BoundingRectangle: screen to client pixels, then to the design
        // units in which the nodes' bounds are kept.
        const HWND window = state_->source->AccessibleWindow();
        POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
        ScreenToClient(window, &p);
        const Point design =
            UnscalePoint({p.x, p.y}, static_cast<int>(GetDpiForWindowOr96(window)));
        // Right and bottom are outside, so neighbours that share an edge do not both match: with
        // bounds 10 to 20 and 20 to 30, x = 20 belongs to the second.
        auto inside = [&design](const Rect& r) {
            return design.x >= r.left && design.x < r.right && design.y >= r.top &&
                   design.y < r.bottom;
        };
        // The deepest node under the point: children come after their parents.
        int found = -1;
        // There is no early exit, as the last match wins. If nodes 0, 2 and 9 contain the point,
        // `found` ends as 9.
        for (size_t i = 0; i < tree->nodes.size(); ++i)
            if (inside(tree->nodes[i].bounds)) found = static_cast<int>(i);
        // A point outside all the bounds is answered with null and S_OK.
        if (found < 0) return S_OK;
        *out = static_cast<IRawElementProviderFragment*>(Of(*tree, found));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        if (!tree) return uia::kElementNotAvailable;
        const int focus = state_->source->AccessibleFocus();
        // The root itself has the focus when no part of it does.
        if (focus > 0) *out = static_cast<IRawElementProviderFragment*>(Of(*tree, focus));
        return S_OK;
    }

    // IInvokeProvider
    HRESULT STDMETHODCALLTYPE Invoke() override {
        // QueryInterface offers this interface to buttons alone, so the role is not tested again.
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        state_->source->InvokeAccessible(*n);
        return S_OK;
    }

    // ISelectionProvider
    HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        if (!tree) return uia::kElementNotAvailable;
        std::vector<int> selected;
        // Cells hold node indexes, with a negative one where the grid has no node, so the sign is
        // tested before the index is used. With nothing selected the client gets an empty array,
        // not null.
        for (int i : tree->cells)
            if (i >= 0 && tree->nodes[static_cast<size_t>(i)].selected) selected.push_back(i);
        return Elements(*tree, selected, out);
    }
    // Single selection; AddToSelection and RemoveFromSelection have to agree with this answer and
    // the next one.
    HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* out) override {
        if (!out) return E_POINTER;
        *out = FALSE;
        return Node() ? S_OK : uia::kElementNotAvailable;
    }
    HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* out) override {
        if (!out) return E_POINTER;
        *out = TRUE;
        return Node() ? S_OK : uia::kElementNotAvailable;
    }

    // ISelectionItemProvider
    HRESULT STDMETHODCALLTYPE Select() override {
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        // Selecting is the same action as invoking, so the source decides what changes; this
        // object keeps no selection of its own.
        state_->source->InvokeAccessible(*n);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddToSelection() override {
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        // One day is marked at a time: adding is marking where none other is.
        if (!n->selected) return static_cast<HRESULT>(0x80131509); // UIA_E_INVALIDOPERATION
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override {
        const AccessibleNode* n = Node();
        if (!n) return uia::kElementNotAvailable;
        // A day is always marked.
        return n->selected ? static_cast<HRESULT>(0x80131509) : S_OK;
    }
    // A missing node writes FALSE along with the error, so the caller's variable is set either
    // way.
    HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* out) override {
        if (!out) return E_POINTER;
        const AccessibleNode* n = Node();
        *out = n && n->selected;
        return n ? S_OK : uia::kElementNotAvailable;
    }
    // The grid is the element that offers ISelectionProvider, so the container of the selection
    // and that of the grid are the same.
    HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** out) override {
        return get_ContainingGrid(out);
    }

    // IGridProvider
    HRESULT STDMETHODCALLTYPE GetItem(int row, int column,
                                      IRawElementProviderSimple** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        if (!tree) return uia::kElementNotAvailable;
        // Both indexes count from 0. With 5 rows, row 4 is the last valid one and row 5 gives
        // E_INVALIDARG.
        if (row < 0 || row >= tree->rows || column < 0 || column >= 7) return E_INVALIDARG;
        const int cell = tree->Cell(row, column);
        // A position within the grid but without a node gives null with S_OK, unlike one outside
        // it.
        if (cell >= 0) *out = static_cast<IRawElementProviderSimple*>(Of(*tree, cell));
        return S_OK;
    }
    // Rows are read from the tree on each call, as their number can change with its contents; the
    // columns are fixed at 7.
    HRESULT STDMETHODCALLTYPE get_RowCount(int* out) override {
        if (!out) return E_POINTER;
        const AccessibleTree* tree = Tree();
        *out = tree ? tree->rows : 0;
        return tree ? S_OK : uia::kElementNotAvailable;
    }
    // Has to stay equal to the limit that GetItem checks columns against.
    HRESULT STDMETHODCALLTYPE get_ColumnCount(int* out) override {
        if (!out) return E_POINTER;
        *out = 7;
        return Node() ? S_OK : uia::kElementNotAvailable;
    }

    // IGridItemProvider
    HRESULT STDMETHODCALLTYPE get_Row(int* out) override {
        if (!out) return E_POINTER;
        const AccessibleNode* n = Node();
        *out = n ? n->row : 0;
        return n ? S_OK : uia::kElementNotAvailable;
    }
    HRESULT STDMETHODCALLTYPE get_Column(int* out) override {
        if (!out) return E_POINTER;
        const AccessibleNode* n = Node();
        *out = n ? n->column : 0;
        return n ? S_OK : uia::kElementNotAvailable;
    }
    // No cell is merged, so both spans are 1 and get_ColumnSpan can share this answer.
    HRESULT STDMETHODCALLTYPE get_RowSpan(int* out) override {
        if (!out) return E_POINTER;
        *out = 1;
        return Node() ? S_OK : uia::kElementNotAvailable;
    }
    HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* out) override { return get_RowSpan(out); }
    HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        // Index() is asked as well as the tree, because the tree may live on without this
        // element's node.
        if (!tree || Index() < 0 || tree->grid < 0) return uia::kElementNotAvailable;
        *out = static_cast<IRawElementProviderSimple*>(Of(*tree, tree->grid));
        return S_OK;
    }

    // ITableProvider
    HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        // There are no row headers. The empty list yields an array of length 0, so a client can
        // loop over it without a special case.
        return tree ? Elements(*tree, {}, out) : uia::kElementNotAvailable;
    }
    HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        // Header indexes come from the tree in the order in which the array then lists them.
        return tree ? Elements(*tree, tree->headers, out) : uia::kElementNotAvailable;
    }
    HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(RowOrColumnMajor* out) override {
        if (!out) return E_POINTER;
        *out = RowOrColumnMajor_RowMajor;
        return Node() ? S_OK : uia::kElementNotAvailable;
    }

    // ITableItemProvider
    HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** out) override {
        return GetRowHeaders(out);
    }
    HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = Tree();
        const AccessibleNode* n = Node();
        if (!tree || !n) return uia::kElementNotAvailable;
        // The column picks the header, so the tree's headers have to be in column order: a cell in
        // column 2 gets an array holding headers[2] alone.
        return Elements(*tree, {tree->headers[static_cast<size_t>(n->column)]}, out);
    }

  private:
    // Private, so that an element can be neither put on the stack nor deleted from outside;
    // Release ends it.
    ~Element() = default;

    // Null once the provider has gone. The tree belongs to the source and is asked for again on
    // each call, so callers should not keep the pointer.
    const AccessibleTree* Tree() const {
        return state_->source ? &state_->source->AccessibleNodes() : nullptr;
    }
    // A linear search in which the first match wins, so automation ids have to be unique in the
    // tree. Both a missing tree and a missing id give -1.
    int Index() const {
        const AccessibleTree* tree = Tree();
        if (!tree) return -1;
        for (size_t i = 0; i < tree->nodes.size(); ++i)
            if (tree->nodes[i].automationId == id_) return static_cast<int>(i);
        return -1;
    }
    // A non-null result also proves that the source is set, which the callers rely on when they
    // use state_->source right after it.
    const AccessibleNode* Node() const {
        const int i = Index();
        return i < 0 ? nullptr : &Tree()->nodes[static_cast<size_t>(i)];
    }
    // A new object on each call, with one reference that passes to the caller; it shares this
    // element's state. The index must be valid for the tree given.
    Element* Of(const AccessibleTree& tree, int index) const {
        return Make(state_, tree.nodes[static_cast<size_t>(index)].automationId);
    }
    // Builds the array a client receives, in the order of `nodes`, with an element for each index.
    // *out is written only on success.
    HRESULT Elements(const AccessibleTree& tree, const std::vector<int>& nodes,
                     SAFEARRAY** out) const {
        SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(nodes.size()));
        if (!array) return E_OUTOFMEMORY;
        for (size_t i = 0; i < nodes.size(); ++i) {
            Element* e = Of(tree, nodes[i]);
            if (!e) {
                // Destroying the array also releases the elements already put into it.
                SafeArrayDestroy(array);
                return E_OUTOFMEMORY;
            }
            LONG at = static_cast<LONG>(i);
            // The array keeps its own reference.
            SafeArrayPutElement(array, &at,
                                static_cast<IUnknown*>(static_cast<IRawElementProviderSimple*>(e)));
            // Drops the reference from Of; without this the element would never be deleted, even
            // after the client destroys the array.
            e->Release();
        }
        *out = array;
        return S_OK;
    }
    // GetDpiForWindow is looked up at run time because older Windows lacks it; linking to it would
    // keep the program from starting there. A missing function and a result of 0 both give
    // kDesignDpi, which means no scaling.
    static UINT GetDpiForWindowOr96(HWND window) {
        using GetDpi = UINT(WINAPI*)(HWND);
        static const auto get = reinterpret_cast<GetDpi>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
        const UINT dpi = get ? get(window) : 0;
        return dpi ? dpi : kDesignDpi;
    }

    // Atomic, because UI Automation may add and drop references from more than one thread. It
    // starts at 1 for whoever called Make.
    std::atomic<ULONG> references_{1};
    // Shared ownership keeps the state, though not the source, alive for as long as a client holds
    // an element.
    std::shared_ptr<AccessibleProviderState> state_;
    std::wstring id_;
};

} // namespace

// Keeps the address of the source without owning it, so the source has to outlive this provider.
UiaProvider::UiaProvider(AccessibleSource& source)
    : state_(std::make_shared<AccessibleProviderState>()) {
    state_->source = &source;
}

UiaProvider::~UiaProvider() {
    // Read before the pointer is cleared, since the window is reachable only through the source.
    // Clearing comes before the call below, so an element that is asked something during that call
    // already finds no source.
    const HWND window = state_->source->AccessibleWindow();
    state_->source = nullptr;
    // Clients let go of the window's provider.
    if (uia::Core().returnRawElementProvider && window)
        uia::Core().returnRawElementProvider(window, 0, 0, nullptr);
}

bool UiaProvider::Available() {
    return uia::Core().Available();
}

// Without the function the answer is false, and the two notification methods then raise nothing.
bool UiaProvider::ClientsListening() {
    return uia::Core().clientsAreListening && uia::Core().clientsAreListening();
}

// Null for an id that is not in the tree, so no element is created without a node. The caller has
// to release the result. The class needs the qualifier tulma:: because inside this member the
// plain name means the method.
IRawElementProviderSimple* UiaProvider::Element(const std::wstring& automationId) {
    if (!state_->source) return nullptr;
    for (const AccessibleNode& n : state_->source->AccessibleNodes().nodes)
        if (n.automationId == automationId)
            return static_cast<IRawElementProviderSimple*>(
                tulma::Element::Make(state_, automationId));
    return nullptr;
}

bool UiaProvider::Answer(WPARAM wp, LPARAM lp, LRESULT& result) {
    // The lParam is narrowed first: 0xFFFFFFE7 without sign extension is a large positive 64-bit
    // number, but as a LONG it is -25 and matches. False leaves `result` untouched, and the caller
    // has to handle the message otherwise.
    if (static_cast<LONG>(lp) != uia::kRootObjectId || !Available() || !state_->source)
        return false;
    const AccessibleTree& tree = state_->source->AccessibleNodes();
    if (tree.nodes.empty()) return false;
    IRawElementProviderSimple* root = Element(tree.nodes.front().automationId);
    if (!root) return false;
    result = uia::Core().returnRawElementProvider(state_->source->AccessibleWindow(), wp, lp, root);
    // UI Automation takes its own reference if it keeps the root, so the one from Element is given
    // back here.
    root->Release();
    return true;
}

void UiaProvider::NameChanged(const std::wstring& automationId, const std::wstring& before,
                              const std::wstring& after) {
    // Tested first, so that no strings or elements are built while nobody listens.
    if (!uia::Core().raisePropertyChanged || !ClientsListening()) return;
    IRawElementProviderSimple* e = Element(automationId);
    if (!e) return;
    VARIANT was = Text(before), now = Text(after);
    // The variants are passed by value, but their strings still belong to this method, so they are
    // cleared after the call and not before it.
    uia::Core().raisePropertyChanged(e, uia::kNameProperty, was, now);
    VariantClear(&was);
    VariantClear(&now);
    e->Release();
}

// Raises the selection event first and the focus event only when `focused` is set, so a selection
// that moves while the focus is elsewhere does not draw a client's focus to it.
void UiaProvider::SelectionMoved(const std::wstring& automationId, bool focused) {
    if (!uia::Core().raiseEvent || !ClientsListening()) return;
    // Looked up in the current tree, so the tree has to contain the newly selected node before
    // this is called; an unknown id raises nothing.
    IRawElementProviderSimple* e = Element(automationId);
    if (!e) return;
    uia::Core().raiseEvent(e, uia::kElementSelectedEvent);
    if (focused) uia::Core().raiseEvent(e, uia::kFocusChangedEvent);
    e->Release();
}

} // namespace tulma
