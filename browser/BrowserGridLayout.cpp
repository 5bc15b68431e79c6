/*
 * Works out columns, card rectangles and captions for the browser list, keeping nothing between
 * calls. FitSection turns a list width into a column limit and a thumbnail width. LayoutGrid takes
 * such a pair, lets GridColumns settle the real column count, and returns the cursor along with
 * the rectangles.
 */
#include "browser/BrowserGridLayout.h"

#include <algorithm>
#include <cmath>

namespace KES::BROWSER_lib {

SectionFit FitSection(float W, std::size_t count, float imgwidth, float mrg) {
    const float room = W - 20.f;
    const float pitch = imgwidth + 2.f * mrg;
    // A panel too narrow for one card (or a degenerate card) still gets one column.
    int c = pitch > 0.f && room > 0.f ? static_cast<int>(std::floor(room / pitch)) : 1;
    c = std::max(c, 1);
    // Two items still allow 3 columns, and forty allow no more than 6.
    const int cap = static_cast<int>(std::clamp<std::size_t>(count, 3, 6));
    c = std::min(c, cap);
    const float upper = std::min(192.f, 2.f * imgwidth);
    if (c == cap) {
        const float step = imgwidth / 4.f;
        // Thumbnails grow by quarters only when the column cap leaves room. With W 1000, 4 items,
        // width 100 and margin 5 they go 125, 150, 175, 200, and the return trims that to 192.
        while (step > 0.f && (imgwidth + step + 2.f * mrg) * cap < room && imgwidth < upper)
            imgwidth += step;
    }
    return {c, std::min(imgwidth, upper)};
}

int GridColumns(std::size_t count, int max_Columns) {
    max_Columns = std::max(max_Columns, 1);
    const auto n = static_cast<int>(count);
    // This also covers a count of 0; the result is at least 1 on every path, so LayoutGrid can
    // divide by it.
    if (max_Columns >= n) return max_Columns;
    int k = std::clamp(static_cast<int>(std::floor(std::pow(static_cast<double>(n), 0.75))), 1, 10);
    // Avoids a last row of one card: 13 items start at 6 columns, leave 1 over, and drop to 5.
    while (k >= 3 && n % k == 1)
        --k;
    return std::min(k, max_Columns);
}

GridLayout LayoutGrid(float W, std::size_t count, int max_Columns, float imgwidth, float mrg, float h) {
    GridLayout out;
    const auto n = static_cast<int>(count);
    const int q = GridColumns(count, max_Columns);
    const float pitch = imgwidth + 2.f * mrg;
    const float side = imgwidth + mrg;
    for (int i = 0; i < n; ++i) {
        // Cards in the row of card i: with 7 cards in 3 columns, cards 0 to 5 get 3 and card 6
        // gets 1.
        const int r = n - n % q > i ? q : n % q;
        if (i % q == 0) out.rows.push_back(r);
        const float x = pitch * static_cast<float>(i % q) + W / 2.f - pitch * static_cast<float>(r) / 2.f;
        out.cards.push_back({x, h, side, side});
        out.h_sobrante = side;
        if ((i + 1) % q == 0) {
            h += 10.f;
            if (i + 1 < n) h += side;
        }
    }
    out.h = h;
    return out;
}

platform::GuiRect TabTreeRow(float W, int tab, float h) {
    const float indent = 10.f * static_cast<float>(tab);
    return {indent, h, W - 40.f - indent, 32.f};
}

std::string CardCaption(const std::vector<std::string>& titles, std::size_t index, bool community) {
    if (index >= titles.size()) return {};
    const std::string& own = titles[index];
    if (community) return own;
    if (!own.empty()) {
        if (index + 1 < titles.size() && titles[index + 1].empty()) return own + " ...1";
        return own;
    }
    // d is the distance back to the nearest titled card; with none before it the caption stays
    // empty.
    for (std::size_t d = 1; d <= index; ++d)
        if (!titles[index - d].empty()) return "..." + std::to_string(d + 1);
    return {};
}

} // namespace KES::BROWSER_lib
