// A small namespace-aware XML reader for the native tests of the CalDAV
// core, which on Windows reads through XmlLite: elements, attributes,
// xmlns declarations (prefixed and default), text with the five entities
// and character references, CDATA, comments and processing instructions.
// Not a validating parser; enough to turn the servers' answers into events.
#pragma once
#include "caldav/XmlEvents.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma::testing {

// Walks the text once, with i at the next unread character, and gives up with nullopt at the first
// construct it cannot read. Between tags, open holds the names of the elements not yet closed and
// scopes holds one map of declarations for each of them, above a base map that is never popped.
inline std::optional<caldav::XmlEvents> ReadTinyXml(std::string_view doc) {
    using caldav::XmlEvent;
    caldav::XmlEvents out;
    // The xml prefix is bound without a declaration, so the base map supplies it.
    std::vector<std::map<std::string, std::string>> scopes{{{"xml", "xml"}}};
    std::vector<std::string> open;
    // Searches from the innermost element outwards, so a nearer declaration hides an outer one.
    // Without a default declaration an unprefixed name has the empty namespace, but an undeclared
    // prefix is an error.
    auto lookup = [&](const std::string& prefix) -> std::optional<std::string> {
        for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
            if (auto f = it->find(prefix); f != it->end()) return f->second;
        if (prefix.empty()) return std::string();
        return std::nullopt;
    };
    auto decode = [](std::string_view s) -> std::optional<std::string> {
        std::string r;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '&') {
                r += s[i];
                continue;
            }
            const auto semi = s.find(';', i);
            if (semi == std::string_view::npos) return std::nullopt;
            const std::string_view name = s.substr(i + 1, semi - i - 1);
            if (name == "lt")
                r += '<';
            else if (name == "gt")
                r += '>';
            else if (name == "amp")
                r += '&';
            else if (name == "quot")
                r += '"';
            else if (name == "apos")
                r += '\'';
            else if (!name.empty() && name[0] == '#') {
                // The references #x41 and #65 both yield the letter A.
                const bool hex = name.size() > 1 && name[1] == 'x';
                const unsigned long cp =
                    std::stoul(std::string(name.substr(hex ? 2 : 1)), nullptr, hex ? 16 : 10);
                // The code point is written as UTF-8, in one to four bytes by its size.
                if (cp < 0x80)
                    r += static_cast<char>(cp);
                else if (cp < 0x800) {
                    // For 0xE9 the upper bits are 3 and the lower six 0x29, giving the bytes C3
                    // A9.
                    r += static_cast<char>(0xC0 | (cp >> 6));
                    r += static_cast<char>(0x80 | (cp & 0x3F));
                } else if (cp < 0x10000) {
                    // For 0x20AC the three parts are 2, 2 and 0x2C, giving E2 82 AC.
                    r += static_cast<char>(0xE0 | (cp >> 12));
                    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                    r += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    r += static_cast<char>(0xF0 | (cp >> 18));
                    r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                    r += static_cast<char>(0x80 | (cp & 0x3F));
                }
            } else
                return std::nullopt;
            // Stops on the semicolon; the loop's own increment then steps past it.
            i = semi;
        }
        return r;
    };
    // Splits at the first colon: d:href gives d and href, plain href gives an empty prefix and
    // href.
    auto split = [](const std::string& q) {
        const auto colon = q.find(':');
        return colon == std::string::npos ? std::pair<std::string, std::string>{"", q}
                                          : std::pair{q.substr(0, colon), q.substr(colon + 1)};
    };
    std::size_t i = 0;
    while (i < doc.size()) {
        if (doc[i] != '<') {
            const auto lt = doc.find('<', i);
            const std::string_view raw =
                doc.substr(i, lt == std::string_view::npos ? doc.size() - i : lt - i);
            // Advanced before the check below, which would otherwise loop for ever on text outside
            // the root.
            i += raw.size();
            if (open.empty()) continue; // blanks around the root
            const auto text = decode(raw);
            if (!text) return std::nullopt;
            // Blanks between elements inside the root are reported as text too, so the consumer
            // has to expect them.
            out.push_back({XmlEvent::Kind::Text, "", "", *text, {}});
            continue;
        }
        // Comments and CDATA must be tested before the general declaration branch, whose two
        // opening characters they share; a greater-than sign inside them does not end them.
        if (doc.substr(i, 4) == "<!--") {
            const auto end = doc.find("-->", i);
            if (end == std::string_view::npos) return std::nullopt;
            i = end + 3;
        } else if (doc.substr(i, 9) == "<![CDATA[") {
            const auto end = doc.find("]]>", i);
            if (end == std::string_view::npos) return std::nullopt;
            // The content is passed on undecoded, past the nine characters of the opener, and as
            // an event of its own: text around a CDATA section arrives in several pieces.
            out.push_back(
                {XmlEvent::Kind::Text, "", "", std::string(doc.substr(i + 9, end - i - 9)), {}});
            i = end + 3;
        } else if (doc.substr(i, 2) == "<?" || doc.substr(i, 2) == "<!") {
            const auto end = doc.find('>', i);
            if (end == std::string_view::npos) return std::nullopt;
            i = end + 1;
        } else if (doc.substr(i, 2) == "</") {
            const auto end = doc.find('>', i);
            if (end == std::string_view::npos || open.empty()) return std::nullopt;
            std::string q(doc.substr(i + 2, end - i - 2));
            while (!q.empty() && q.back() == ' ')
                q.pop_back();
            // Compared as written, prefix included, so another prefix for the same namespace does
            // not close the element.
            if (q != open.back()) return std::nullopt;
            const auto [prefix, local] = split(q);
            // Resolved before the scope is popped, since the element may have declared its own
            // prefix.
            const auto ns = lookup(prefix);
            if (!ns) return std::nullopt;
            out.push_back({XmlEvent::Kind::End, *ns, local, "", {}});
            open.pop_back();
            scopes.pop_back();
            i = end + 1;
        } else {
            std::size_t j = i + 1;
            auto isName = [](char c) {
                return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '>' && c != '/' &&
                       c != '=';
            };
            auto skipBlanks = [&] {
                while (j < doc.size() && !isName(doc[j]) && doc[j] != '>' && doc[j] != '/' &&
                       doc[j] != '=')
                    ++j;
            };
            std::string q;
            while (j < doc.size() && isName(doc[j]))
                q += doc[j++];
            std::vector<std::pair<std::string, std::string>> raw;
            std::map<std::string, std::string> scope;
            for (;;) {
                skipBlanks();
                if (j >= doc.size()) return std::nullopt;
                if (doc[j] == '>' || doc[j] == '/') break;
                std::string name;
                while (j < doc.size() && isName(doc[j]))
                    name += doc[j++];
                skipBlanks();
                if (j >= doc.size() || doc[j] != '=') return std::nullopt;
                ++j;
                skipBlanks();
                if (j >= doc.size() || (doc[j] != '"' && doc[j] != '\'')) return std::nullopt;
                const char quote = doc[j++];
                // Only the same quote ends the value, so the other kind of quote, a slash or a
                // greater-than sign may stand inside it.
                const auto close = doc.find(quote, j);
                if (close == std::string_view::npos) return std::nullopt;
                const auto value = decode(doc.substr(j, close - j));
                if (!value) return std::nullopt;
                j = close + 1;
                // Declarations go into the scope and are not reported as attributes; xmlns:d binds
                // d, the part after six characters.
                if (name == "xmlns")
                    scope[""] = *value;
                else if (name.rfind("xmlns:", 0) == 0)
                    scope[name.substr(6)] = *value;
                else
                    raw.emplace_back(name, *value);
            }
            const bool empty = doc[j] == '/';
            const auto end = doc.find('>', j);
            if (end == std::string_view::npos) return std::nullopt;
            // Pushed before the element's name is looked up, because its declarations apply to the
            // element itself, wherever they stand in the tag.
            scopes.push_back(scope);
            const auto [prefix, local] = split(q);
            const auto ns = lookup(prefix);
            if (!ns) return std::nullopt;
            XmlEvent start{XmlEvent::Kind::Start, *ns, local, "", {}};
            // Only unprefixed attributes are passed on; one such as xml:lang is dropped.
            for (auto& [name, value] : raw)
                if (name.find(':') == std::string::npos) start.attributes.emplace_back(name, value);
            out.push_back(std::move(start));
            // A self-closed element yields a start and an end at once. Its scope is popped here so
            // that its declarations do not reach its siblings, and it never enters the open list.
            if (empty) {
                out.push_back({XmlEvent::Kind::End, *ns, local, "", {}});
                scopes.pop_back();
            } else {
                open.push_back(q);
            }
            i = end + 1;
        }
    }
    // An element left open or a document that gave no events counts as unreadable, so a caller
    // never gets an empty list.
    if (!open.empty() || out.empty()) return std::nullopt;
    return out;
}

} // namespace tulma::testing
