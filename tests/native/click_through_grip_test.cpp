// Ctrl held gives a click-through widget the mouse back for as long as it
// is held.
#include "widget/ClickThroughGrip.h"

#include <gtest/gtest.h>

#include <vector>

namespace tulma {
namespace {

// One event and what is expected after it. `down` depends on the kind: for Key it is the key's new
// state, for Switch the new click-through setting. A Switch step does not use `key`; it is filled
// only to complete the row.
struct Step {
    enum Kind { Key, Switch } kind;
    CtrlKey key;
    bool down;       // the key down, or click-through on
    bool changed;    // whether taking the mouse changed with it
    bool takesMouse; // after it
};

// The widget takes the mouse when click-through is off or a Ctrl key is held, and each call
// reports whether that outcome changed, not whether a key did. So pressing Ctrl with click-through
// off reports false, turning click-through on while it is held reports false too, and only letting
// go reports true.
TEST(ClickThroughGrip, CtrlHeldTakesTheMouseUntilBothCtrlKeysAreUp) {
    using L = CtrlKey;
    struct Case {
        const char* name;
        bool clickThrough;
        std::vector<Step> steps;
    } cases[] = {
        {"held and let go",
         true,
         {{Step::Key, L::Left, true, true, true}, {Step::Key, L::Left, false, true, false}}},
        {"either key",
         true,
         {{Step::Key, L::Right, true, true, true}, {Step::Key, L::Right, false, true, false}}},
        {"both, one let go",
         true,
         {{Step::Key, L::Left, true, true, true},
          {Step::Key, L::Right, true, false, true},
          {Step::Key, L::Left, false, false, true},
          {Step::Key, L::Right, false, true, false}}},
        {"auto-repeat of a held key",
         true,
         {{Step::Key, L::Left, true, true, true}, {Step::Key, L::Left, true, false, true}}},
        {"without click-through it always takes the mouse",
         false,
         {{Step::Key, L::Left, true, false, true}, {Step::Key, L::Left, false, false, true}}},
        {"click-through on while held",
         false,
         {{Step::Key, L::Left, true, false, true},
          {Step::Switch, L::Left, true, false, true},
          {Step::Key, L::Left, false, true, false}}},
        {"click-through on, then off",
         false,
         {{Step::Switch, L::Left, true, true, false}, {Step::Switch, L::Left, false, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickThroughGrip grip;
        // The grip is told the setting on each call, so the test keeps it.
        bool clickThrough = c.clickThrough;
        for (const Step& s : c.steps) {
            if (s.kind == Step::Key) {
                EXPECT_EQ(grip.Key(s.key, s.down, clickThrough), s.changed);
            } else {
                // Takes the old setting and the new one, so the local copy may be updated only
                // afterwards.
                EXPECT_EQ(grip.ClickThroughChanged(clickThrough, s.down), s.changed);
                clickThrough = s.down;
            }
            EXPECT_EQ(grip.TakesMouse(clickThrough), s.takesMouse);
        }
    }
    ClickThroughGrip forgotten;
    forgotten.Key(CtrlKey::Left, true, true);
    // Drops the held key without a key-up, so the widget is click-through again.
    forgotten.Forget();
    EXPECT_FALSE(forgotten.TakesMouse(true));
}

} // namespace
} // namespace tulma
