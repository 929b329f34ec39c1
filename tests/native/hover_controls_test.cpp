/*
 * Replays short pointer scripts against hover buttons, hover labels and their link variants, and
 * compares what happens with an expected text log. The handlers set by Record append each event
 * with the picture or colour shown while it runs, and RunLogged adds the state after each step.
 * One expected string thus fixes both the order of events and whether the look changes before or
 * after a handler. For links, the test's click handler and RecordingOpener write to the same
 * string, which puts the click and the opening of the address in order.
 */
#include "widget/HoverControls.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace tulma {
namespace {

// Steps of a pointer script: E enter, L leave, D/U left press/release inside,
// O left release outside, R/r right press/release inside.
void Play(MouseControl& control, const std::string& script) {
    for (char step : script) {
        switch (step) {
        case 'E':
            control.PointerEntered();
            break;
        case 'L':
            control.PointerLeft();
            break;
        case 'D':
            control.ButtonPressed(MouseButton::Left, 4, 4);
            break;
        case 'U':
            control.ButtonReleased(MouseButton::Left, 4, 4);
            break;
        case 'O':
            // x = 40 is the first column past the right edge of the 40-wide labels and well past
            // the 16-wide controls, so one letter serves them all. The press at 4, 4 lies inside
            // both sizes.
            control.ButtonReleased(MouseButton::Left, 40, 4);
            break;
        case 'R':
            control.ButtonPressed(MouseButton::Right, 4, 4);
            break;
        case 'r':
            control.ButtonReleased(MouseButton::Right, 4, 4);
            break;
        default:
            // FAIL returns from Play alone, and needs a void function to do so. RunLogged would go
            // on with its next letter, with the test already marked as failed.
            FAIL() << "unknown step " << step;
        }
    }
}

// Notes the address in a log the test owns, where nothing is opened.
class RecordingOpener : public AddressOpener {
  public:
    explicit RecordingOpener(std::string& log) : log_(log) {}
    void Open(std::wstring_view address) override {
        // Each wide character is cut to one char, which keeps the text intact for ASCII addresses
        // such as those used here.
        log_ += " open:" + std::string(address.begin(), address.end());
    }

  private:
    // Held by reference, so the string has to be declared before the opener and outlive it.
    std::string& log_;
};

// Each event logs its name and the state it sees ("enter@2": the picture or
// colour shown when the event ran); each step then logs the state after it.
template <typename Control, typename State> void Record(Control& c, std::string& log, State state) {
    // The handlers receive a plain MouseControl, but state needs the concrete type to ask for a
    // picture or colour, hence the captured c. The log and the control are captured by reference
    // and have to outlive the handlers; state is copied into each one.
    c.SetOnMouseEnter([&log, state, &c](MouseControl&) { log += " enter@" + state(c); });
    c.SetOnMouseLeave([&log, state, &c](MouseControl&) { log += " leave@" + state(c); });
    c.SetOnMouseDown([&log, state, &c](MouseControl&, MouseButton b, int, int) {
        log += std::string(b == MouseButton::Left ? " down@" : " rdown@") + state(c);
    });
    c.SetOnMouseUp([&log, state, &c](MouseControl&, MouseButton b, int, int) {
        log += std::string(b == MouseButton::Left ? " up@" : " rup@") + state(c);
    });
    c.SetOnClick([&log, state, &c](MouseControl&) { log += " click@" + state(c); });
}

// Hands Play one letter at a time so that the state can be noted between steps. What a step fires
// comes before its own "=" entry: "EL" on a button with pictures 1 and 2 gives "enter@1 =2 leave@2
// =1".
template <typename Control, typename State>
std::string RunLogged(Control& c, const std::string& script, State state) {
    // The handlers keep a reference to this string and stay set on the control, so a control that
    // has been through here must get no more pointer steps. The callers only query it afterwards.
    std::string log;
    Record(c, log, state);
    for (char step : script) {
        Play(c, std::string(1, step));
        log += " =" + state(c);
    }
    // Each entry starts with a space, so the first character is dropped. The empty log is taken
    // apart because substr(1) would throw on it.
    return log.empty() ? log : log.substr(1);
}

// On an image button each handler still sees the old picture: "down@2 =3" means that the pressed
// picture appears after the handler has run. On release, click comes before up, and both see
// picture 3.
TEST(HoverControls, ImageButtonPictureStates) {
    // Pictures: 1 rest, 2 hover, 3 pressed; 0 none.
    struct Case {
        const char* name;
        PictureId rest, hover, pressed;
        bool enabled;
        std::string script, log;
    };
    // A missing picture falls back to what was shown before: without a hover picture, entering
    // keeps 1, and without a pressed one, pressing keeps 2. While the left button is held, leaving
    // keeps 3 until the release. A disabled button still reports enter and leave, but neither
    // presses nor clicks, and its picture stays at 1.
    const Case cases[] = {
        {"hover", 1, 2, 3, true, "EL", "enter@1 =2 leave@2 =1"},
        {"click inside", 1, 2, 3, true, "EDUL", "enter@1 =2 down@2 =3 click@3 up@3 =2 leave@2 =1"},
        {"drag out and release outside", 1, 2, 3, true, "EDLO",
         "enter@1 =2 down@2 =3 leave@3 =3 up@3 =1"},
        {"leave and come back while pressed", 1, 2, 3, true, "EDLEU",
         "enter@1 =2 down@2 =3 leave@3 =3 enter@3 =3 click@3 up@3 =2"},
        {"right button", 1, 2, 3, true, "ERrL", "enter@1 =2 rdown@2 =2 rup@2 =2 leave@2 =1"},
        {"no hover picture", 1, 0, 3, true, "EDUL",
         "enter@1 =1 down@1 =3 click@3 up@3 =1 leave@1 =1"},
        {"no pressed picture", 1, 2, 0, true, "EDUL",
         "enter@1 =2 down@2 =2 click@2 up@2 =2 leave@2 =1"},
        {"empty at load goes blank at rest", 0, 2, 3, true, "ELEDLO",
         "enter@0 =2 leave@2 =0 enter@0 =2 down@2 =3 leave@3 =3 up@3 =0"},
        {"disabled", 1, 2, 3, false, "EDUL", "enter@1 =1 =1 =1 leave@1 =1"},
    };
    for (const Case& c : cases) {
        ImageButton button;
        button.SetSize(16, 16);
        button.SetPicture(c.rest);
        // A 0 from the table is ignored by this setter and the next, which leaves a new button
        // without that picture.
        button.SetMouseEnterPicture(c.hover);
        button.SetMouseDownPicture(c.pressed);
        button.Loaded();
        button.SetEnabled(c.enabled);
        const std::string log =
            RunLogged(button, c.script, [](ImageButton& b) { return std::to_string(b.Picture()); });
        EXPECT_EQ(log, c.log) << c.name;
        // Holds for each script, as a left press is followed by a release or, when disabled, never
        // taken.
        EXPECT_FALSE(button.Pressed()) << c.name;
    }
}

TEST(HoverControls, ImageButtonTracksPressAndInside) {
    ImageButton button;
    button.SetSize(16, 16);
    button.SetPicture(1);
    button.SetMouseDownPicture(3);
    button.Loaded();
    struct Step {
        char step;
        bool pressed, inside;
    };
    // Pressed and inside change independently: L during a press clears only inside. O reports a
    // release at x = 40, yet inside stays true until the L after it, so it follows enter and
    // leave, not the release position.
    const Step steps[] = {{'E', false, true}, {'D', true, true},  {'L', true, false},
                          {'E', true, true},  {'O', false, true}, {'L', false, false}};
    for (const Step& s : steps) {
        Play(button, std::string(1, s.step));
        EXPECT_EQ(button.Pressed(), s.pressed) << s.step;
        EXPECT_EQ(button.Inside(), s.inside) << s.step;
    }
}

TEST(HoverControls, AssigningNoPictureIsIgnored) {
    ImageButton button;
    button.SetMouseEnterPicture(2);
    button.SetMouseDownPicture(3);
    button.SetMouseEnterPicture(kNoPicture);
    button.SetMouseDownPicture(kNoPicture);
    EXPECT_EQ(button.MouseEnterPicture(), 2);
    EXPECT_EQ(button.MouseDownPicture(), 3);
}

// A label recolours before its handlers run, unlike the image button, with click as the exception:
// on release, click still sees D, then the colour changes, then up sees E or N. A disabled label
// still takes the hover colour.
TEST(HoverControls, HotLabelColours) {
    // Colours: N rest, E hover, D pressed.
    constexpr Colour N = 0x123456, E = 0xFF0000, D = 0x0000FF;
    const auto name = [](HotLabel& l) -> std::string {
        if (l.FontColour() == N) return "N";
        if (l.FontColour() == E) return "E";
        if (l.FontColour() == D) return "D";
        // An unexpected colour shows up as "?" in the log and so fails the comparison.
        return "?";
    };
    struct Case {
        const char* name;
        bool enabled;
        std::string script, log;
    };
    const Case cases[] = {
        {"hover", true, "EL", "enter@E =E leave@N =N"},
        {"click inside", true, "EDUL", "enter@E =E down@D =D click@D up@E =E leave@N =N"},
        {"drag out and release outside", true, "EDLO", "enter@E =E down@D =D leave@D =D up@N =N"},
        {"back inside while pressed", true, "EDLEU",
         "enter@E =E down@D =D leave@D =D enter@D =D click@D up@E =E"},
        {"right button", true, "ERrL", "enter@E =E rdown@E =E rup@E =E leave@N =N"},
        {"disabled still hovers", false, "EDUL", "enter@E =E =E =E leave@N =N"},
    };
    for (const Case& c : cases) {
        HotLabel label(N);
        label.SetSize(40, 13);
        label.SetEnabled(c.enabled);
        EXPECT_EQ(label.NormalColour(), N);
        EXPECT_EQ(label.MouseEnterColour(), E); // blue by default
        EXPECT_EQ(label.MouseDownColour(), D);  // red by default
        EXPECT_EQ(RunLogged(label, c.script, name), c.log) << c.name;
        EXPECT_FALSE(label.Pressed()) << c.name;
    }
}

TEST(HoverControls, HotLabelColourSetters) {
    HotLabel label(0x111111);
    label.SetNormalColour(0x222222);
    EXPECT_EQ(label.FontColour(), 0x222222u); // at once
    label.SetMouseEnterColour(0x333333);
    EXPECT_EQ(label.FontColour(), 0x222222u); // not until the pointer comes
    label.PointerEntered();
    EXPECT_EQ(label.FontColour(), 0x333333u);
    label.SetMouseDownColour(0x444444);
    label.ButtonPressed(MouseButton::Left, 0, 0);
    EXPECT_EQ(label.FontColour(), 0x444444u);
}

TEST(HoverControls, LinksOpenAfterTheClick) {
    struct Case {
        const char* name;
        std::wstring url;
        std::string script, log;
        Cursor cursor;
    };
    // A link opens only on a completed left click. In "EDO" the pointer never leaves, so it is the
    // release position, 40 on a 16-wide control, that prevents the click. The cursor depends on
    // the address alone, whatever the script does.
    const Case cases[] = {
        {"address", L"https://example.org/a", "EDU", "click open:https://example.org/a",
         Cursor::HandPoint},
        {"empty address", L"", "EDU", "click", Cursor::Default},
        {"released outside", L"https://example.org/a", "EDO", "", Cursor::HandPoint},
        {"right click", L"https://example.org/a", "ERr", "", Cursor::HandPoint},
    };
    for (const Case& c : cases) {
        // One log for each control, as the same script is played on both in turn.
        std::string imageLog, labelLog;
        RecordingOpener imageShell(imageLog), labelShell(labelLog);
        LinkImage image(imageShell);
        LinkLabel label(labelShell);
        image.SetSize(16, 16);
        label.SetSize(16, 16);
        image.SetURL(c.url);
        label.SetURL(c.url);
        image.SetOnClick([&](MouseControl& sender) {
            EXPECT_EQ(&sender, &image);
            imageLog += " click";
        });
        label.SetOnClick([&](MouseControl& sender) {
            EXPECT_EQ(&sender, &label);
            labelLog += " click";
        });
        Play(image, c.script);
        Play(label, c.script);
        EXPECT_EQ(imageLog.empty() ? imageLog : imageLog.substr(1), c.log) << c.name;
        EXPECT_EQ(labelLog.empty() ? labelLog : labelLog.substr(1), c.log) << c.name;
        EXPECT_EQ(image.CurrentCursor(), c.cursor) << c.name;
        EXPECT_EQ(label.CurrentCursor(), c.cursor) << c.name;
    }
}

// The link image and the link label are one link over their controls, each
// built with its control's own arguments.
TEST(HoverControls, OneLinkOverEachControl) {
    static_assert(std::is_same_v<LinkImage, Link<ImageButton>>);
    static_assert(std::is_same_v<LinkLabel, Link<HotLabel>>);
    std::string log;
    RecordingOpener shell(log);
    // The opener comes first and the remaining arguments go to the control: the label takes a
    // colour, the image takes nothing more.
    const LinkLabel navy(shell, 0x800000);
    EXPECT_EQ(navy.NormalColour(), 0x800000u);
    EXPECT_EQ(navy.FontColour(), 0x800000u);
    const LinkImage image(shell);
    EXPECT_EQ(image.Picture(), kNoPicture);
    EXPECT_EQ(image.CurrentCursor(), Cursor::Default);
}

TEST(HoverControls, ClearingTheAddressRestoresTheCursor) {
    std::string log;
    RecordingOpener shell(log);
    LinkLabel label(shell);
    label.SetURL(L"x");
    EXPECT_EQ(label.CurrentCursor(), Cursor::HandPoint);
    label.SetURL(L"");
    EXPECT_EQ(label.CurrentCursor(), Cursor::Default);
    EXPECT_TRUE(label.URL().empty());
}

} // namespace
} // namespace tulma
