// XML read by Windows' own XmlLite into the CalDAV core's events. MinGW has
// XmlLite's header but no import library, so CreateXmlReader is looked up in
// xmllite.dll when first needed.
#pragma once
#include "caldav/XmlEvents.h"

namespace tulma {

// None when the document is not well-formed or XmlLite is missing. A DTD is refused.
std::optional<caldav::XmlEvents> ReadXmlWithXmlLite(std::string_view document);

} // namespace tulma
