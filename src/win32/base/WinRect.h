// Between the platform-free rectangle and the system's; both hold left, top,
// right and bottom.
#pragma once
#include "core/Geometry.h"

#include <windows.h>

namespace tulma {

inline RECT ToWinRect(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}
inline Rect ToRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace tulma
