// The options' second page: the colour templates and the ten colour rows,
// each a swatch the dialog paints and a button that opens the colour chooser.
#pragma once
#include "widget/OptionsModel.h"
#include "win32/dialogs/OptionsPage.h"

#include <windows.h>

#include <array>
#include <functional>
#include <vector>

namespace tulma {

class OptionsColourPage {
  public:
    // Runs the system colour chooser preset to `colour`; false when cancelled.
    using ColourChooser = std::function<bool(HWND owner, COLORREF& colour)>;

    // The system's chooser where `chooser` is empty.
    explicit OptionsColourPage(ColourChooser chooser);
    // The one the colours are chosen with, for other pages' colours.
    const ColourChooser& Chooser() const { return chooser_; }

    void Create(OptionsPageHost& host);
    const std::vector<HWND>& Controls() const { return controls_; }

    HWND TemplateList() const { return templateList_; }
    HWND ColourButton(int index) const { return colourButtons_[index]; }
    Colour SwatchColour(int index) const { return swatches_[index]; }

    void SetValues(const OptionValues& values);
    void ReadValues(OptionValues& values) const;
    // A command of one of its controls; false when it is not the page's.
    bool OnCommand(int id, int code);
    void ChooseColour(int tag); // tag = index + 1
    void OnTemplateChosen();

    // The template list draws its items itself, as tall as its font needs.
    int TemplateItemHeight() const;
    void FitTemplateList();
    void DrawTemplateItem(const DRAWITEMSTRUCT& item) const;
    void PaintSwatches(HDC dc) const;

  private:
    RECT SwatchRect(int index) const;

    OptionsPageHost* host_ = nullptr;
    ColourChooser chooser_;
    ColourSet swatches_{};
    std::array<HWND, kColourCount> colourButtons_{}; // top to bottom
    HWND templateList_ = nullptr;
    std::vector<HWND> controls_;
};

} // namespace tulma
