// The tick's arming, the gate that keeps it from painting unseen, and the
// stacking moves around the shell's "show desktop".
#include "widget/DesktopPresence.h"

#include <gtest/gtest.h>

#include <vector>

namespace tulma {
namespace {

// Within range the delay is 1000 minus the millisecond, plus the margin: 370 gives 630 plus
// kTickMarginMs. Outside it the input acts as the nearest valid value, -5 as 0 and 1500 as 999, so
// the delay stays between 1 and 1000 plus the margin. The margin stays symbolic so that changing
// it doesn't touch the table.
TEST(DesktopPresence, TickAimsJustPastTheNextSecond) {
    const struct {
        int millisecond;
        int delay;
    } cases[] = {
        {0, 1000 + kTickMarginMs},                              // on the second: the next one
        {1, 999 + kTickMarginMs},   {370, 630 + kTickMarginMs}, // the old timer's usual phase
        {999, 1 + kTickMarginMs},                               // a late tick: no second is skipped
        {-5, 1000 + kTickMarginMs}, // out of range, as a clock may not give
        {1500, 1 + kTickMarginMs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelayToNextSecond(c.millisecond), c.delay) << c.millisecond;
}

TEST(DesktopPresence, GatePaintsAgainOnlyWhenEveryReasonIsGone) {
    using R = TickGate::Reason;
    // The steps share one gate, so each row depends on those before it. Reasons act as flags and
    // not as counts: hiding the widget twice is undone by a single clear. Set returns true only on
    // the step that removes the last reason.
    const struct Step {
        R reason;
        bool on;
        bool repaint; // the one repaint on return
        bool paints;
    } steps[] = {
        {R::SessionLocked, true, false, false},
        {R::DisplayOff, true, false, false},
        {R::SessionLocked, false, false, false}, // the display is still off
        {R::DisplayOff, false, true, true},
        {R::DisplayOff, false, false, true}, // told twice: no second repaint
        {R::WidgetHidden, true, false, false},
        {R::WidgetHidden, true, false, false},
        {R::WidgetHidden, false, true, true},
    };
    TickGate gate;
    // A new gate has no reason set, so it paints from the start.
    EXPECT_TRUE(gate.Paints());
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(gate.Set(s.reason, s.on), s.repaint) << "step " << i;
        EXPECT_EQ(gate.Paints(), s.paints) << "step " << i;
        ++i;
    }
}

TEST(DesktopPresence, StackingFollowsShowDesktopAndTheReturn) {
    using K = ForegroundKind;
    using M = StackingMove;
    // raised is the state after the move: whether the widget still has to go back down when an
    // ordinary window comes forward.
    struct Step {
        K kind;
        M move;
        bool raised;
    };
    // The raise is remembered between events and used up once. DesktopOnTop sets it, Topmost
    // leaves it pending, and Other answers BelowForeground and clears it, so a second Other gives
    // None. Widget clears it without a move, which is why the window after it moves nothing.
    const struct {
        const char* name;
        bool showOnDesktop, stayOnTop;
        std::vector<Step> steps;
    } cases[] = {
        {"show desktop, then a window",
         true,
         false,
         {{K::DesktopOnTop, M::AboveDesktop, true},
          {K::Other, M::BelowForeground, false},
          {K::Other, M::None, false}}},
        {"the taskbar between keeps them up",
         true,
         false,
         {{K::DesktopOnTop, M::AboveDesktop, true},
          {K::Topmost, M::None, true},
          {K::Other, M::BelowForeground, false}}},
        {"the widget activated is on top by itself",
         true,
         false,
         {{K::DesktopOnTop, M::AboveDesktop, true},
          {K::Widget, M::None, false},
          {K::Other, M::None, false}}},
        {"an ordinary window alone moves nothing", true, false, {{K::Other, M::None, false}}},
        {"the option off",
         false,
         false,
         {{K::DesktopOnTop, M::None, false}, {K::Other, M::None, false}}},
        {"always on top needs neither",
         true,
         true,
         {{K::DesktopOnTop, M::None, false}, {K::Other, M::None, false}}},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh object, since a raise left pending would change the next case's
        // first answer.
        DesktopStacking stacking;
        int i = 0;
        for (const Step& s : c.steps) {
            // Has to run before Raised is read, because this call updates that state.
            EXPECT_EQ(stacking.ForegroundChanged(s.kind, c.showOnDesktop, c.stayOnTop), s.move)
                << c.name << ", step " << i;
            EXPECT_EQ(stacking.Raised(), s.raised) << c.name << ", step " << i;
            ++i;
        }
    }
}

// BroughtToFront leaves the same pending return as a raise over the desktop, without a
// DesktopOnTop event. Topmost doesn't use it up, so the following ordinary window still gets
// BelowForeground.
TEST(DesktopPresence, BroughtToFrontReturnsAtTheNextWindow) {
    DesktopStacking stacking;
    stacking.BroughtToFront();
    EXPECT_EQ(stacking.ForegroundChanged(ForegroundKind::Topmost, true, false), StackingMove::None);
    EXPECT_EQ(stacking.ForegroundChanged(ForegroundKind::Other, true, false),
              StackingMove::BelowForeground);
}

} // namespace
} // namespace tulma
