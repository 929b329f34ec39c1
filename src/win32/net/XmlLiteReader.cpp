/*
 * Turns an XML document into a flat list of start, end and text events by pulling nodes from the
 * system's XmlLite reader. The result is all or nothing: a missing library, a parse error or an
 * unbalanced end gives nullopt, not a partial list. For <a>hi<b/></a> the events are Start a, Text
 * hi, Start b, End b, End a.
 */
#include "win32/net/XmlLiteReader.h"

#include "core/Utf8.h"

#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>
#include <xmllite.h>

namespace tulma {
namespace {

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// {7279FC81-709D-4095-B63D-69FE4B0D9030}
constexpr GUID kXmlReaderId = {
    0x7279fc81, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};

// The library is looked up at run time, once, so the program starts without it too. A failed
// lookup is remembered as null and not tried again.
CreateReader ReaderFactory() {
    static const CreateReader factory = [] {
        HMODULE module = LoadLibraryW(L"xmllite.dll");
        return module ? reinterpret_cast<CreateReader>(
                            reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlReader")))
                      : nullptr;
    }();
    return factory;
}

// Releases its COM pointer on each way out of the reader function. It must not be copied, since
// both copies would release the same reference.
template <class T> struct Released {
    T* p = nullptr;
    ~Released() {
        if (p) p->Release();
    }
};

std::string Utf8Of(const WCHAR* text, UINT length) {
    return ToUtf8(std::wstring_view(text, length));
}

} // namespace

std::optional<caldav::XmlEvents> ReadXmlWithXmlLite(std::string_view document) {
    const CreateReader create = ReaderFactory();
    if (!create) return std::nullopt;
    Released<IStream> stream;
    stream.p = SHCreateMemStream(reinterpret_cast<const BYTE*>(document.data()),
                                 static_cast<UINT>(document.size()));
    if (!stream.p) return std::nullopt;
    Released<IXmlReader> reader;
    if (FAILED(create(kXmlReaderId, reinterpret_cast<void**>(&reader.p), nullptr)) || !reader.p)
        return std::nullopt;
    // With DTDs prohibited, a document that carries one makes Read() fail, so no entity it
    // declares is expanded.
    reader.p->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    if (FAILED(reader.p->SetInput(stream.p))) return std::nullopt;

    caldav::XmlEvents events;
    int depth = 0;
    XmlNodeType type;
    for (;;) {
        const HRESULT hr = reader.p->Read(&type);
        // S_FALSE is the regular end of the input; other codes than S_OK mean the document could
        // not be read.
        if (hr == S_FALSE) break;
        if (hr != S_OK) return std::nullopt;
        const WCHAR* text = nullptr;
        UINT length = 0;
        switch (type) {
        case XmlNodeType_Element: {
            caldav::XmlEvent e;
            e.kind = caldav::XmlEvent::Kind::Start;
            if (FAILED(reader.p->GetNamespaceUri(&text, &length))) return std::nullopt;
            e.ns = Utf8Of(text, length);
            if (FAILED(reader.p->GetLocalName(&text, &length))) return std::nullopt;
            e.name = Utf8Of(text, length);
            // Asked while the reader still stands on the element, before the attribute loop moves
            // it away.
            const bool empty = reader.p->IsEmptyElement();
            for (HRESULT a = reader.p->MoveToFirstAttribute(); a == S_OK;
                 a = reader.p->MoveToNextAttribute()) {
                if (reader.p->IsDefault()) continue;
                UINT nsLength = 0;
                reader.p->GetNamespaceUri(&text, &nsLength);
                if (nsLength != 0) continue; // xmlns and other namespaces' attributes
                reader.p->GetLocalName(&text, &length);
                std::string name = Utf8Of(text, length);
                reader.p->GetValue(&text, &length);
                e.attributes.emplace_back(std::move(name), Utf8Of(text, length));
            }
            reader.p->MoveToElement();
            // Copies the names before `e` is moved from. XmlLite reports no end node for <b/>, so
            // this event supplies it and depth stays unchanged.
            caldav::XmlEvent end{caldav::XmlEvent::Kind::End, e.ns, e.name, "", {}};
            events.push_back(std::move(e));
            if (empty)
                events.push_back(std::move(end));
            else
                ++depth;
            break;
        }
        case XmlNodeType_EndElement: {
            caldav::XmlEvent e;
            e.kind = caldav::XmlEvent::Kind::End;
            reader.p->GetNamespaceUri(&text, &length);
            e.ns = Utf8Of(text, length);
            reader.p->GetLocalName(&text, &length);
            e.name = Utf8Of(text, length);
            events.push_back(std::move(e));
            --depth;
            break;
        }
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
        case XmlNodeType_Whitespace:
            // Whitespace outside the root element is not content and is skipped.
            if (depth == 0) break;
            if (FAILED(reader.p->GetValue(&text, &length))) return std::nullopt;
            events.push_back({caldav::XmlEvent::Kind::Text, "", "", Utf8Of(text, length), {}});
            break;
        default:
            break;
        }
    }
    // Each start must have met its end, and a document without any event is refused.
    if (events.empty() || depth != 0) return std::nullopt;
    return events;
}

} // namespace tulma
