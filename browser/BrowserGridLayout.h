#pragma once
// The card layout of the browser list as plain arithmetic: how many columns a section gets,
// how wide its thumbnails grow, where every card of a grid stands and where a tab-tree row
// stands. No GUI here, so the layout is the same in a test and on screen.
#include "platform/gui/GuiRect.h"

#include <cstddef>
#include <string>
#include <vector>

namespace KES::BROWSER_lib {

// The columns and thumbnail width a section of `count` items gets in a list of width `W`,
// starting from the width reached so far.
struct SectionFit {
    int max_Columns = 1;
    float imgwidth = 0.f;
};
SectionFit FitSection(float W, std::size_t count, float imgwidth, float mrg);

// The columns of a grid of `count` items when at most `max_Columns` fit.
int GridColumns(std::size_t count, int max_Columns);

struct GridLayout {
    std::vector<int> rows;                // cards per row, top to bottom
    std::vector<platform::GuiRect> cards; // one per item, in item order
    float h = 0.f;                        // the layout cursor after the last card
    float h_sobrante = 0.f;               // height of the last card (0 with no items)
};
// Cards of a grid laid out from the cursor `h`; every row, the partial last one included, is
// centred in `W`.
GridLayout LayoutGrid(float W, std::size_t count, int max_Columns, float imgwidth, float mrg, float h);

// A tab-tree row at the cursor `h`: indented and narrowed by 10 pixels per `tab`.
platform::GuiRect TabTreeRow(float W, int tab, float h);

// The caption of grid card `index` from the section's titles: an untitled run after a titled
// card reads " ...1" on the titled card, then "...2", "...3". Community pages show the titles
// as they are.
std::string CardCaption(const std::vector<std::string>& titles, std::size_t index, bool community);

} // namespace KES::BROWSER_lib
