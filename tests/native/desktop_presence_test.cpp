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

// Looks one after another (wall, monotonic, in ms): a late or a stopped tick
// moves both; only the wall clock going its own way by more than 2 s counts.
TEST(DesktopPresence, ClockJumpWatchNoticesTheWallClockMovedAlone) {
    const struct Look {
        std::int64_t wall, monotonic;
        bool moved;
    } looks[] = {
        {1'000'000, 50'000, false},        // the first look only starts
        {1'001'000, 51'000, false},        // a second later on both
        {1'011'000, 61'000, false},        // a late tick (hidden, locked): both ten seconds on
        {1'013'000, 62'000, false},        // 1 s apart
        {1'015'000, 62'000, false},        // 2 s apart: not yet
        {1'017'001, 62'000, true},         // set forward
        {1'018'001, 63'000, false},        // counted from the new time
        {1'015'000, 64'000, true},         // set back
        {4'615'000, 65'000, true},         // an hour on (a resumed virtual machine)
        {4'616'000, 66'000 + 2'001, true}, // the wall clock left behind
    };
    ClockJumpWatch watch;
    for (const Look& l : looks)
        EXPECT_EQ(watch.Moved(l.wall, l.monotonic), l.moved) << l.wall << " " << l.monotonic;
    // After a change that was announced, the next look starts again.
    watch.Forget();
    EXPECT_FALSE(watch.Moved(99'000'000, 70'000));
    EXPECT_TRUE(watch.Moved(99'004'000, 71'000));
}

TEST(DesktopPresence, GatePaintsAgainOnlyWhenEveryReasonIsGone) {
    using R = TickGate::Reason;
    const struct Step {
        R reason;
        bool on;
        bool repaint; // the one repaint on return
        bool paints;
        bool onlyFullScreen = false; // nothing paints for the full-screen program alone
    } steps[] = {
        {R::SessionLocked, true, false, false},
        {R::DisplayOff, true, false, false},
        {R::SessionLocked, false, false, false}, // the display is still off
        {R::DisplayOff, false, true, true},
        {R::DisplayOff, false, false, true}, // told twice: no second repaint
        {R::WidgetHidden, true, false, false},
        {R::WidgetHidden, true, false, false},
        {R::WidgetHidden, false, true, true},
        // A full-screen program over the monitor, the widget hidden meanwhile.
        {R::FullScreen, true, false, false, true},
        {R::WidgetHidden, true, false, false},
        {R::FullScreen, false, false, false},
        {R::WidgetHidden, false, true, true},
    };
    TickGate gate;
    EXPECT_TRUE(gate.Paints());
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(gate.Set(s.reason, s.on), s.repaint) << "step " << i;
        EXPECT_EQ(gate.Paints(), s.paints) << "step " << i;
        EXPECT_EQ(gate.HeldOnlyBy(R::FullScreen), s.onlyFullScreen) << "step " << i;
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
