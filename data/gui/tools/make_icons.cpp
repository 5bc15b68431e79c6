// Draws the GUI's icons (our own, one style: rounded strokes on a 24-unit grid, light with a
// soft halo, or dark for the "_black" ones) and writes them with their manifest:
//   gui_icon_tool <data/gui folder>
#include "IconCanvas.h"

#include "platform/gfx/PngCodec.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using glm::vec2;
using icons::IconCanvas;

namespace {

// Colours are RGBA with each channel from 0 to 1. writeIcon() starts every picture in kLight or,
// for entries marked dark, in kDark; the other constants are used where a drawing or its wrapper
// sets the canvas colour itself.
const glm::vec4 kLight{0.95f, 0.96f, 0.97f, 1.0f};
const glm::vec4 kDark{0.11f, 0.14f, 0.17f, 1.0f};
const glm::vec4 kBlue{0.17f, 0.52f, 0.84f, 1.0f};
const glm::vec4 kRed{0.78f, 0.16f, 0.18f, 1.0f};
const glm::vec4 kGreen{0.20f, 0.66f, 0.33f, 1.0f};
const glm::vec4 kYellow{0.98f, 0.77f, 0.0f, 1.0f};
const glm::vec4 kNavy{0.0f, 0.14f, 0.42f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

using Draw = std::function<void(IconCanvas&)>;

// One picture to make: what it is called, how it is drawn and at which size. The lists fill it by
// position, so an entry that needs its own size has to spell out the dark flag first, as in
// {"gui_table_16", table, false, 32}.
struct Icon {
    // Serves both as the PNG's file name without its extension and as the key in the manifest. It
    // should be unique: a second entry with the same name would overwrite the first picture and
    // add a second manifest line for it.
    std::string name;
    // Runs later, from writeIcon(), long after the function that built the entry has returned.
    // Whatever the lambda needs from that function must therefore be captured by value.
    Draw draw;
    // Selects the starting look: true means kDark without a halo, false means kLight with one. A
    // drawing that sets its own colour or halo overrides this.
    bool dark = false;
    // Side of the square picture in pixels. Shapes stay in the 24-unit grid whatever the size, so
    // at 64 one unit covers about 2.7 pixels and at 32 about 1.3.
    int size = 64;
};

// Full saturation: the hue across, lightness 0.95 at the top down to 0.05 at the bottom.
glm::vec3 hueLightness(vec2 p) {
    // The width is split into six equal stretches, one between each pair of neighbouring pure
    // hues, so h runs from 0 to 6.
    const float h = p.x * 6.0f;
    // Each channel is a clamped ramp over h. At h = 0 this gives (1, 0, 0), red; at h = 1 (1, 1,
    // 0), yellow; at h = 2 (0, 1, 0), green; at h = 4 (0, 0, 1), blue. At h = 6 it is red again,
    // so the left and right edges match.
    const glm::vec3 hue = glm::clamp(
        glm::vec3(std::fabs(h - 3.0f) - 1.0f, 2.0f - std::fabs(h - 2.0f), 2.0f - std::fabs(h - 4.0f)), 0.0f,
        1.0f);
    // Stops short of 1 and 0, so that even the top and bottom rows keep a trace of their hue
    // instead of turning pure white or black.
    const float l = 0.95f - 0.9f * p.y;
    // Below the middle the hue is scaled towards black, above it is blended towards white. Both
    // branches give the plain hue at l = 0.5, so there is no seam. At the top, l = 0.95 blends in
    // 0.9 white; at the bottom, l = 0.05 leaves a tenth of the hue.
    return l < 0.5f ? hue * (2.0f * l) : glm::mix(hue, glm::vec3(1.0f), 2.0f * l - 1.0f);
}

void chevron(IconCanvas& c, bool right) {
    // The sign mirrors the shape about x = 12. Right gives (9, 5), (16, 12), (9, 19); left gives
    // (15, 5), (8, 12), (15, 19).
    const float s = right ? 1.0f : -1.0f;
    c.polyline({{12 - 3 * s, 5}, {12 + 4 * s, 12}, {12 - 3 * s, 19}});
}

// Draws a shaft with an open head at `to`. The head keeps its size whatever the shaft's length, so
// short arrows look mostly like heads. The two points must differ, because a zero-length direction
// cannot be normalised.
void arrow(IconCanvas& c, vec2 from, vec2 to) {
    c.line(from, to);
    // d is the unit direction of the shaft and n is the same vector turned a quarter, so the head
    // can be built for any angle without trigonometry.
    const vec2 d = glm::normalize(to - from), n{-d.y, d.x};
    // Both barbs start 5 units back along the shaft and 5 to the side, which makes each 45 degrees
    // to it. For an arrow from (12, 20) to (12, 4.5), d is (0, -1) and the barbs begin at (17,
    // 9.5) and (7, 9.5).
    c.polyline({to - d * 5.0f + n * 5.0f, to, to - d * 5.0f - n * 5.0f});
}

// Uses whatever colour and stroke the canvas has at the time, so it can stand alone as an icon or
// be laid in white over a coloured disc, as the logo and puzzle pictures do.
void plus(IconCanvas& c) {
    c.line({12, 5}, {12, 19});
    c.line({5, 12}, {19, 12});
}

void pencil(IconCanvas& c) {
    c.polyline({{16, 4}, {20, 8}, {9, 19}, {4, 20}, {5, 15}}, true);
    // Both ends lie on the long edges of the outline, so this stroke crosses the body from side to
    // side and marks off its upper end.
    c.line({14, 6}, {18, 10});
}

void person(IconCanvas& c) {
    c.ring({12, 8}, 3.5f);
    // Angles run clockwise because y points down, so 180 to 360 is the upper half of the circle:
    // from (5, 21) over (12, 14) to (19, 21), which makes the shoulders.
    c.arc({12, 21}, 7.0f, 180.0f, 360.0f);
}

void padlock(IconCanvas& c, bool open) {
    // The body covers x from 5.5 to 18.5 and y from 10.5 to 20.5. The shackle below is placed to
    // fit these edges, so move them together.
    c.box({12, 15.5f}, {6.5f, 5.0f}, 1.5f);
    // Opening slides the whole shackle 5 units to the right. Closed, its legs stand at x = 8 and
    // 16, both over the body; open, they stand at 13 and 21, so the left leg still meets the body
    // and the right one is clear of it.
    const float shift = open ? 5.0f : 0.0f;
    c.arc({12 + shift, 9.5f}, 4.0f, 180.0f, 360.0f);
    // The leg runs down to y = 11, half a unit below the body's top edge at 10.5, so that shackle
    // and body join without a gap.
    c.line({8 + shift, 9.5f}, {8 + shift, 11});
    // When open, the right leg ends where the arc ends, at y = 9.5, because there is no body under
    // it to reach.
    c.line({16 + shift, 9.5f}, {16 + shift, open ? 9.5f : 11.0f});
}

void table(IconCanvas& c) {
    // The frame spans x from 4 to 20 and y from 5 to 19, and the grid lines below start and end
    // exactly on it.
    c.boxOutline({12, 12}, {8, 7}, 1.0f);
    c.line({4, 9.5f}, {20, 9.5f});
    c.line({4, 14.5f}, {20, 14.5f});
    c.line({10, 5}, {10, 19});
}

// One picture per mode from -1 to 3. Any number outside -1 to 2 falls into the last case and is
// drawn as layers.
void viewMode(IconCanvas& c, int mode) {
    switch (mode) {
    case -1: // outline only
        c.ring({12, 12}, 7.5f);
        break;
    case 0: // solid
        c.disc({12, 12}, 8.5f);
        break;
    case 1: // half shown
        c.ring({12, 12}, 7.5f);
        // The larger of two distances is the intersection of their shapes: here the disc and the
        // half plane left of x = 12. The point (8, 12) gives max(-3.5, -4) = -3.5 and is filled;
        // (16, 12) gives max(-3.5, 4) = 4 and is not.
        c.fill([](vec2 p) { return std::max(glm::length(p - vec2(12, 12)) - 7.5f, p.x - 12.0f); });
        break;
    case 2: // cut through
        c.ring({12, 12}, 7.5f);
        // The line's ends lie outside the ring, so the stroke sticks out at both sides and reads
        // as a cut, not as a diameter.
        c.line({4, 20}, {20, 4});
        break;
    default: // layers
        c.ring({12, 12}, 8.0f);
        c.ring({12, 12}, 4.5f);
        c.disc({12, 12}, 1.5f);
        break;
    }
}

std::vector<Icon> iconList() {
    // Entries without further values are light, have a halo and are 64 pixels wide. The ones
    // ending in _16 are made 32 pixels wide; the number in the name does not set the size.
    std::vector<Icon> list = {
        {"gui_logo",
         [](IconCanvas& c) {
             c.ring({12, 12}, 9.0f);
             c.polyline({{7, 17}, {12, 6}, {17, 17}});
             c.line({9.2f, 13}, {14.8f, 13});
         }},
        {"gui_menu",
         [](IconCanvas& c) {
             for (float y : {6.0f, 12.0f, 18.0f})
                 c.line({5, y}, {19, y});
         }},
        {"gui_maximized",
         [](IconCanvas& c) {
             c.boxOutline({12, 12}, {8, 7}, 1.5f);
             // The filled bar covers y from 5 to 8 over the full width of the outline, whose top
             // edge is also at y = 5, so it looks like a window's title bar.
             c.box({12, 6.5f}, {8, 1.5f}, 0.5f);
         }},
        {"gui_compact",
         [](IconCanvas& c) {
             for (float y : {6.5f, 12.0f, 17.5f}) {
                 c.box({6, y}, {1.5f, 1.5f}, 0.3f);
                 c.line({10, y}, {19, y});
             }
         }},
        {"gui_table", table},
        {"gui_table_16", table, false, 32},
        {"gui_font_16",
         [](IconCanvas& c) {
             c.polyline({{5, 20}, {12, 4}, {19, 20}});
             c.line({8, 14}, {16, 14});
         },
         false, 32},
        {"gui_image_16",
         [](IconCanvas& c) {
             c.boxOutline({12, 12}, {8.5f, 7}, 1.5f);
             c.polyline({{5, 17}, {10, 11}, {14, 15}, {16, 13}, {19, 16}});
             c.disc({16, 8.5f}, 1.6f);
         },
         false, 32},
        {"gui_align_16",
         [](IconCanvas& c) {
             c.line({4, 6}, {20, 6});
             c.line({4, 10}, {15, 10});
             c.line({4, 14}, {20, 14});
             c.line({4, 18}, {13, 18});
         },
         false, 32},
        {"gui_text",
         [](IconCanvas& c) {
             c.line({6, 5.5f}, {18, 5.5f});
             c.line({12, 5.5f}, {12, 19});
         }},
        {"gui_next", [](IconCanvas& c) { chevron(c, true); }},
        {"gui_next_black", [](IconCanvas& c) { chevron(c, true); }, true},
        {"gui_prev", [](IconCanvas& c) { chevron(c, false); }},
        {"gui_prev_black", [](IconCanvas& c) { chevron(c, false); }, true},
        {"gui_search",
         [](IconCanvas& c) {
             c.ring({10, 10}, 5.5f);
             // Colour, stroke and halo apply to the calls that follow, so only the handle is
             // thickened and the ring keeps the default. No reset is needed, because each icon has
             // its own canvas.
             c.stroke = 2.8f;
             c.line({14.2f, 14.2f}, {19.5f, 19.5f});
         }},
        {"gui_info",
         [](IconCanvas& c) {
             c.ring({12, 12}, 9.0f);
             c.disc({12, 7.5f}, 1.4f);
             c.line({12, 11}, {12, 17});
         }},
        {"gui_home_black",
         [](IconCanvas& c) {
             c.polyline({{4, 12}, {12, 4.5f}, {20, 12}});
             c.polyline({{6.5f, 10}, {6.5f, 19.5f}, {17.5f, 19.5f}, {17.5f, 10}});
             c.line({12, 19.5f}, {12, 15});
         },
         true},
        {"gui_plus_black", plus, true},
        {"gui_exclamation",
         [](IconCanvas& c) {
             c.polyline({{12, 3.5f}, {21, 19.5f}, {3, 19.5f}}, true);
             c.line({12, 9}, {12, 13.5f});
             c.disc({12, 16.5f}, 1.3f);
         }},
        {"gui_closebutt",
         [](IconCanvas& c) {
             c.ring({12, 12}, 9.0f);
             c.line({8.5f, 8.5f}, {15.5f, 15.5f});
             c.line({15.5f, 8.5f}, {8.5f, 15.5f});
         }},
        {"gui_chinchetabutt",
         [](IconCanvas& c) {
             c.line({8, 4}, {16, 4});
             c.polygon({{9.5f, 4}, {14.5f, 4}, {15.5f, 12}, {8.5f, 12}});
             c.line({6, 12.5f}, {18, 12.5f});
             c.line({12, 12.5f}, {12, 20.5f});
         }},
        {"gui_editbutt",
         [](IconCanvas& c) {
             c.boxOutline({12, 12}, {9, 9}, 2.5f);
             c.stroke = 1.6f;
             c.polyline({{14.5f, 6.5f}, {17.5f, 9.5f}, {10, 17}, {6.5f, 17.5f}, {7, 14}}, true);
         }},
        {"gui_refresh",
         [](IconCanvas& c) {
             // The sweep of 290 degrees leaves a gap on the right, and it ends at about (17.4,
             // 7.5). The triangle below surrounds that point and so forms the arrowhead; changing
             // the end angle means moving the triangle too.
             c.arc({12, 12}, 7.0f, 30.0f, 320.0f);
             c.polygon({{19.5f, 4.5f}, {20.5f, 11}, {14, 9.5f}});
         }},
        {"gui_edit", pencil},
        {"gui_edit_black", pencil, true},
        {"gui_trash",
         [](IconCanvas& c) {
             c.line({4.5f, 6.5f}, {19.5f, 6.5f});
             c.polyline({{9.5f, 6.5f}, {10, 4}, {14, 4}, {14.5f, 6.5f}});
             c.polyline({{6.5f, 6.5f}, {7.5f, 20}, {16.5f, 20}, {17.5f, 6.5f}});
             c.line({10.5f, 10}, {10.5f, 16.5f});
             c.line({13.5f, 10}, {13.5f, 16.5f});
         }},
        {"gui_uparrow",
         [](IconCanvas& c) {
             arrow(c, {12, 20}, {12, 4.5f});
         }},
        {"gui_downarrow",
         [](IconCanvas& c) {
             arrow(c, {12, 4}, {12, 19.5f});
         }},
        {"gui_move",
         [](IconCanvas& c) {
             // The four shafts share the start (12, 12) and reach 8.5 units out, so they merge
             // into one cross with a head on each end.
             arrow(c, {12, 12}, {12, 3.5f});
             arrow(c, {12, 12}, {12, 20.5f});
             arrow(c, {12, 12}, {3.5f, 12});
             arrow(c, {12, 12}, {20.5f, 12});
         }},
        {"gui_swap",
         [](IconCanvas& c) {
             arrow(c, {4, 8}, {20, 8});
             arrow(c, {20, 16}, {4, 16});
         }},
        {"gui_upcurvedarrow",
         [](IconCanvas& c) {
             c.arc({12, 16}, 7.0f, 180.0f, 350.0f);
             // Points down and is centred on (5, 16), where the arc above starts. The arrow
             // therefore leads from the right end over the top to the lower left.
             c.polygon({{1.8f, 13}, {8.2f, 13}, {5, 19}});
         }},
        {"gui_circlebutt",
         [](IconCanvas& c) {
             c.ring({12, 12}, 8.0f);
         }},
        {"gui_viewmode_1", [](IconCanvas& c) { viewMode(c, -1); }},
        {"gui_viewmode0", [](IconCanvas& c) { viewMode(c, 0); }},
        {"gui_viewmode1", [](IconCanvas& c) { viewMode(c, 1); }},
        {"gui_viewmode2", [](IconCanvas& c) { viewMode(c, 2); }},
        {"gui_viewmode3", [](IconCanvas& c) { viewMode(c, 3); }},
        {"gui_login",
         [](IconCanvas& c) {
             c.polyline({{13, 4}, {19.5f, 4}, {19.5f, 20}, {13, 20}});
             arrow(c, {3.5f, 12}, {14, 12});
         }},
        {"gui_plus", plus},
        {"gui_OK",
         [](IconCanvas& c) {
             c.stroke = 2.6f;
             c.polyline({{4.5f, 12.5f}, {9.5f, 17.5f}, {19.5f, 6.5f}});
         }},
        {"gui_anticopy_open", [](IconCanvas& c) { padlock(c, true); }},
        {"gui_anticopy_closed", [](IconCanvas& c) { padlock(c, false); }},
        {"gui_flag_ML",
         [](IconCanvas& c) {
             c.ring({12, 12}, 8.5f);
             // An upright ellipse outline, standing for a globe's meridian. There is no ellipse
             // call on the canvas, so the shape is given as a function.
             c.fill([](vec2 p) {
                 // Dividing by the two radii turns the ellipse into a unit circle, so a length of
                 // 1 means a point on the curve.
                 const vec2 q = (p - vec2(12, 12)) / vec2(3.8f, 8.5f);
                 // Multiplying by 3.8 brings the value back to design units, exactly so along the
                 // horizontal axis: at (16.8, 12) it is 0, one unit outside the curve. Towards the
                 // top and bottom it is an approximation and the line comes out thicker there. The
                 // final 1.0 is half of the default stroke and does not follow c.stroke.
                 return std::fabs(glm::length(q) - 1.0f) * 3.8f - 1.0f;
             });
             c.line({3.5f, 12}, {20.5f, 12});
         }},
        {"gui_flag_ES",
         [](IconCanvas& c) {
             // The halo belongs only to the outer shape, where it sets the flag off from the
             // background. It is switched off before the stripe, which would otherwise get a dark
             // rim inside the flag.
             c.halo = true;
             c.color = kRed;
             c.box({12, 12}, {9.5f, 7}, 1.0f);
             c.halo = false;
             c.color = kYellow;
             // Half the height of the red field, which leaves red from y = 5 to 8.5, yellow to
             // 15.5 and red to 19, in proportions 1 : 2 : 1.
             c.box({12, 12}, {9.5f, 3.5f}, 0.0f);
         }},
        {"gui_flag_EN",
         [](IconCanvas& c) {
             c.halo = true;
             c.color = kNavy;
             c.box({12, 12}, {9.5f, 7}, 1.0f);
             c.halo = false;
             // Negative inside the flag's rectangle, x from 2.5 to 21.5 and y from 5 to 19. It
             // serves to clip the bands below.
             auto inFlag = [](vec2 p) {
                 return std::max(std::fabs(p.x - 12) - 9.5f, std::fabs(p.y - 12) - 7.0f);
             };
             // Makes the shape of a stripe from a to b, w being half its width. The segments reach
             // to or past the flag's edge so that their rounded ends are cut off by the clip and
             // do not show.
             auto band = [&](vec2 a, vec2 b, float w) {
                 // The inner lambda copies its captures because a, b and w are gone once band()
                 // has returned, while fill() calls the shape afterwards. Taking the maximum with
                 // inFlag() keeps only the part inside the flag.
                 return [=](vec2 p) { return std::max(IconCanvas::segmentDistance(p, a, b) - w, inFlag(p)); };
             };
             // The layers must stay in this order: white diagonals, narrower red diagonals, white
             // cross, narrower red cross. Each white layer leaves a border around the red that
             // follows, and the white cross covers the middle of the red diagonals.
             c.color = kWhite;
             c.fill(band({2, 5}, {22, 19}, 1.6f));
             c.fill(band({22, 5}, {2, 19}, 1.6f));
             c.color = kRed;
             c.fill(band({2, 5}, {22, 19}, 0.6f));
             c.fill(band({22, 5}, {2, 19}, 0.6f));
             c.color = kWhite;
             c.fill(band({12, 4}, {12, 20}, 2.4f));
             c.fill(band({2, 12}, {22, 12}, 2.4f));
             c.color = kRed;
             c.fill(band({12, 4}, {12, 20}, 1.3f));
             c.fill(band({2, 12}, {22, 12}, 1.3f));
         }},
        {"gui_pag",
         [](IconCanvas& c) {
             c.polyline({{6, 3.5f}, {14, 3.5f}, {18.5f, 8}, {18.5f, 20.5f}, {6, 20.5f}}, true);
             c.polyline({{14, 3.5f}, {14, 8}, {18.5f, 8}});
             // The thinner stroke starts here, so the text lines are lighter than the sheet's
             // outline and its folded corner.
             c.stroke = 1.5f;
             for (float y : {12.0f, 15.0f, 18.0f})
                 c.line({9, y}, {15.5f, y});
         }},
        {"gui_save",
         [](IconCanvas& c) {
             c.polyline({{4.5f, 4.5f}, {16.5f, 4.5f}, {19.5f, 7.5f}, {19.5f, 19.5f}, {4.5f, 19.5f}}, true);
             c.boxOutline({11, 7}, {3.5f, 2.5f}, 0.3f);
             c.boxOutline({12, 15.5f}, {5, 4}, 0.5f);
         }},
        {"gui_desc",
         [](IconCanvas& c) {
             c.line({4, 6}, {20, 6});
             c.line({4, 10}, {20, 10});
             c.line({4, 14}, {20, 14});
             c.line({4, 18}, {14, 18});
         }},
        {"gui_tags",
         [](IconCanvas& c) {
             c.polyline({{4, 4}, {12, 4}, {20.5f, 12.5f}, {12.5f, 20.5f}, {4, 12}}, true);
             c.disc({8.5f, 8.5f}, 1.6f);
         }},
        {"gui_autor", person},
        {"gui_autor_black", person, true},
    };
    return list;
}

// The toolbar buttons' icons: one per button of the two bars.
void toolbarIcons(std::vector<Icon>& list) {
    // Outlines a five-pointed star. Captures nothing, so the entry that uses it can simply hold a
    // copy.
    auto star = [](IconCanvas& c, vec2 centre, float outer, float inner) {
        std::vector<vec2> pts;
        for (int i = 0; i < 10; ++i) {
            // Starts at -90 degrees, which is straight up because y points down, and goes on in
            // steps of 36, so that the five tips and five notches are evenly spaced.
            const float a = (-90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
            // Even points are tips and odd ones notches. With centre (12, 12.5) and radii 9 and 4,
            // the first tip is at (12, 3.5) and the notch after it at about (14.4, 9.3).
            const float r = i % 2 ? inner : outer;
            pts.push_back(centre + r * vec2(std::cos(a), std::sin(a)));
        }
        c.polyline(pts, true);
    };
    const std::vector<Icon> bar = {
        {"UIBut_SHOWMENU_mini",
         [](IconCanvas& c) {
             c.line({5, 8}, {14, 8});
             c.line({5, 16}, {14, 16});
             c.polyline({{16, 9}, {19, 12}, {16, 15}});
         }},
        {"UIBut_SHOWMENU",
         [](IconCanvas& c) {
             for (float y : {6.0f, 12.0f, 18.0f})
                 c.line({4, y}, {20, y});
         }},
        {"UIBut_SHOWMENURIGHT",
         [](IconCanvas& c) {
             for (float y : {6.0f, 12.0f, 18.0f})
                 c.line({4, y}, {20, y});
             // Sits over the right end of the top bar and is the one thing that tells this picture
             // from UIBut_SHOWMENU.
             c.disc({19, 6}, 2.2f);
         }},
        {"UIBut_BROWSER",
         [](IconCanvas& c) {
             for (float x : {7.0f, 17.0f})
                 for (float y : {7.0f, 17.0f})
                     c.boxOutline({x, y}, {3.5f, 3.5f}, 1.0f);
         }},
        {"UIBut_ENVIRONMENT",
         [](IconCanvas& c) {
             c.polyline({{3.5f, 18}, {9, 9}, {13, 14}, {15.5f, 11}, {20.5f, 18}}, true);
             c.disc({17, 6}, 2.0f);
         }},
        {"UIBut_BOOKMARKS",
         [](IconCanvas& c) {
             c.polyline({{7, 4}, {17, 4}, {17, 20}, {12, 15.5f}, {7, 20}}, true);
         }},
        {"UIBut_PERSONAL", person},
        {"UIBut_RATING",
         [star](IconCanvas& c) {
             star(c, {12, 12.5f}, 9.0f, 4.0f);
         }},
        {"UIBut_TRANSLATE",
         [](IconCanvas& c) {
             c.polyline({{3.5f, 18}, {7.5f, 6}, {11.5f, 18}});
             c.line({5, 14}, {10, 14});
             c.line({13.5f, 8}, {20.5f, 8});
             c.line({17, 5.5f}, {17, 8});
             c.polyline({{19.5f, 8}, {17, 14}, {13.5f, 18}});
             c.line({16, 12}, {20.5f, 18});
         }},
        {"UIBut_HISTOLOGY",
         [](IconCanvas& c) {
             c.ring({9, 9}, 4.0f);
             c.ring({16.5f, 13.5f}, 3.5f);
             c.ring({9, 17.5f}, 2.5f);
             c.disc({9, 9}, 1.2f);
             c.disc({16.5f, 13.5f}, 1.1f);
         }},
        {"UIBut_SCREENSHOT",
         [](IconCanvas& c) {
             c.boxOutline({12, 13}, {9, 6.5f}, 1.5f);
             c.ring({12, 13}, 3.5f);
             c.line({8, 5.5f}, {11, 5.5f});
         }},
        {"UIBut_AJUSTES",
         [](IconCanvas& c) {
             c.ring({12, 12}, 3.0f);
             // Eight teeth, 45 degrees apart, from radius 6 out to 8.5. They begin on the ring of
             // radius 6 drawn after the loop, so teeth and ring join into a gear.
             for (int i = 0; i < 8; ++i) {
                 const float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
                 const vec2 d{std::cos(a), std::sin(a)};
                 c.line(vec2(12, 12) + d * 6.0f, vec2(12, 12) + d * 8.5f);
             }
             c.ring({12, 12}, 6.0f);
         }},
        {"UIBut_EXIT",
         [](IconCanvas& c) {
             // The start is written as -50 instead of 310 so that it stays below the end angle.
             // The sweep is 280 degrees and leaves an 80 degree gap centred on the top, through
             // which the vertical line passes.
             c.arc({12, 13}, 7.5f, -50.0f, 230.0f);
             c.line({12, 3.5f}, {12, 12});
         }},
        {"UIBut_PERFORMANCE",
         [](IconCanvas& c) {
             c.arc({12, 15}, 8.0f, 180.0f, 360.0f);
             c.line({12, 15}, {16.5f, 9.5f});
             c.disc({12, 15}, 1.8f);
         }},
        {"UIBut_REDO",
         [](IconCanvas& c) {
             // The arc ends at about (16.2, 11), inside the triangle that follows, so the head
             // looks attached to it.
             c.arc({11, 14}, 6.0f, 180.0f, 330.0f);
             c.polygon({{14.5f, 8.5f}, {21, 10}, {17.5f, 15.5f}});
             c.line({5, 14}, {5, 18});
         }},
        {"UIBut_UNDO",
         [](IconCanvas& c) {
             // The mirror image of UIBut_REDO about x = 12: every x becomes 24 - x, and the angles
             // 180 to 330 become 210 to 360. Change both pictures together to keep them a pair.
             c.arc({13, 14}, 6.0f, 210.0f, 360.0f);
             c.polygon({{9.5f, 8.5f}, {3, 10}, {6.5f, 15.5f}});
             c.line({19, 14}, {19, 18});
         }},
        {"UIBut_NAMETOOL",
         [](IconCanvas& c) {
             c.polyline({{4, 7}, {15, 7}, {20, 12}, {15, 17}, {4, 17}}, true);
             c.line({7.5f, 12}, {13, 12});
         }},
        {"UIBut_PUZZLE",
         [](IconCanvas& c) {
             c.polyline({{5, 7},
                         {10, 7},
                         {10, 5.5f},
                         {14, 5.5f},
                         {14, 7},
                         {19, 7},
                         {19, 11},
                         {17.5f, 11},
                         {17.5f, 15},
                         {19, 15},
                         {19, 19},
                         {5, 19}},
                        true);
         }},
        // A sheet of answers with their ticks: a question mark would read as help.
        {"UIBut_QUIZ",
         [](IconCanvas& c) {
             c.boxOutline({12, 12}, {8, 9}, 1.5f);
             c.stroke = 1.6f;
             for (float y : {8.0f, 12.5f, 17.0f}) {
                 // Each tick is placed relative to its row's y, so rows can be moved by editing
                 // the loop's values alone.
                 c.polyline({{6.5f, y}, {7.8f, y + 1.3f}, {10, y - 1.2f}});
                 c.line({12.5f, y}, {17.5f, y});
             }
         }},
        {"UIBut_ONLOADMSG",
         [](IconCanvas& c) {
             c.polyline({{4, 5}, {20, 5}, {20, 16}, {11, 16}, {6.5f, 20}, {7, 16}, {4, 16}}, true);
             c.line({8, 9}, {16, 9});
             c.line({8, 12.5f}, {13.5f, 12.5f});
         }},
        {"UIBut_VIEW",
         [](IconCanvas& c) {
             // An ellipse outline with radii 9 and 5.5, made by scaling it to a unit circle. The
             // value is scaled back with the smaller radius, so the line is about 2 units thick at
             // the top and bottom and wider at the left and right corners.
             c.fill([](vec2 p) {
                 const vec2 q = (p - vec2(12, 12)) / vec2(9.0f, 5.5f);
                 return std::fabs(glm::length(q) - 1.0f) * 5.5f - 1.0f;
             });
             c.ring({12, 12}, 2.8f);
         }},
        {"UIBut_TIMELINE",
         [](IconCanvas& c) {
             c.line({3.5f, 19}, {20.5f, 19});
             for (float x : {6.0f, 12.0f, 18.0f})
                 c.line({x, 17}, {x, 21});
             c.polygon({{8.5f, 4}, {17, 9}, {8.5f, 14}});
         }},
    };
    // Copies the entries to the end of the list, so pictures that are already there keep their
    // place.
    list.insert(list.end(), bar.begin(), bar.end());
}

// The pictures the GUI shell draws besides the icon set: the frames of the waiting and download
// indicators, their stalled and connection-lost states, the lite interface's site button, the
// browser's built-in item pictures and the file picker's entries.
void shellPictures(std::vector<Icon>& list) {
    constexpr float kPi = 3.14159265f;
    // Eight frames for each of the two animations, numbered from 0, which is also the end of their
    // names. The clock hand turns once in all, 45 degrees a frame.
    for (int i = 0; i < 8; ++i) {
        const float a0 = static_cast<float>(i) * 45.0f;
        list.push_back({"TimeIcon_" + std::to_string(i),
                        [a0](IconCanvas& c) {
                            c.ring({12, 12}, 8.0f);
                            // Subtracting 90 degrees makes frame 0 point up. Frame 2 then has
                            // angle 0 and its hand ends at (18, 12), a quarter turn clockwise.
                            const float a = (a0 - 90.0f) * kPi / 180.0f;
                            c.line({12, 12}, vec2(12, 12) + vec2(std::cos(a), std::sin(a)) * 6.0f);
                        },
                        false, 32});
        // The middle of the arrow moves down one unit per frame. In frame 0 it reaches from y = 2
        // to 10, in frame 7 from 9 to 17, which still leaves room above the ground line at y = 20.
        const float drop = 6.0f + static_cast<float>(i);
        list.push_back({"DownloaderIcon_" + std::to_string(i),
                        [drop](IconCanvas& c) {
                            c.line({4, 20}, {20, 20});
                            arrow(c, {12, drop - 4.0f}, {12, drop + 4.0f});
                        },
                        false, 32});
    }
    list.push_back({"DownloaderWaiting", [](IconCanvas& c) {
                        c.line({4, 20}, {20, 20});
                        c.line({9, 6}, {9, 15});
                        c.line({15, 6}, {15, 15});
                    }});
    list.push_back({"ConnectionLostIcon", [](IconCanvas& c) {
                        // Both arcs share the centre of the dot and span 100 degrees around
                        // straight up, like waves leaving a sender.
                        c.arc({12, 16}, 10.0f, 220.0f, 320.0f);
                        c.arc({12, 16}, 6.0f, 220.0f, 320.0f);
                        c.disc({12, 16}, 1.5f);
                        // Set after the arcs and the dot, so those stay light and the red stroke
                        // lies across them.
                        c.color = kRed;
                        c.line({4, 4}, {20, 20});
                    }});
    list.push_back({"ConnectionLostImage",
                    [](IconCanvas& c) {
                        c.ring({12, 12}, 9.0f);
                        c.color = kRed;
                        c.line({6, 6}, {18, 18});
                    },
                    false, 128});
    list.push_back({"INTERFAZLITE_TX", [](IconCanvas& c) {
                        c.boxOutline({12, 12}, {9, 6}, 2.0f);
                        arrow(c, {8, 16}, {16, 8});
                    }});
    // The window manager's highlight under an emphasised toolbar button, and the bars' scroll hint.
    list.push_back({"EnfaticeBG", [](IconCanvas& c) {
                        // The blue with a lowered alpha, so the highlight stays see-through.
                        c.color = glm::vec4(kBlue.r, kBlue.g, kBlue.b, 0.45f);
                        c.box({12, 12}, {11, 11}, 3.0f);
                    }});
    list.push_back({"DragIndicator", [](IconCanvas& c) {
                        arrow(c, {12, 4}, {12, 20});
                        c.line({6, 21}, {18, 21});
                    }});
    list.push_back({"logo128",
                    [](IconCanvas& c) {
                        c.color = kBlue;
                        c.disc({12, 12}, 10.0f);
                        // plus() paints in the current colour, so white has to be set after the
                        // disc and before the call.
                        c.color = kWhite;
                        plus(c);
                    },
                    false, 128});
    list.push_back({"bw_html", [](IconCanvas& c) {
                        c.boxOutline({12, 12}, {7, 9}, 1.5f);
                        for (float y : {8.0f, 12.0f, 16.0f})
                            c.line({8, y}, {16, y});
                    }});
    list.push_back({"bw_table", [](IconCanvas& c) {
                        c.boxOutline({12, 12}, {8, 7}, 1.0f);
                        c.line({4, 10}, {20, 10});
                        c.line({12, 5}, {12, 19});
                    }});
    list.push_back({"fb_file", [](IconCanvas& c) {
                        c.polyline({{6, 3}, {14, 3}, {18, 7}, {18, 21}, {6, 21}}, true);
                    }});
    list.push_back({"fb_image", [](IconCanvas& c) {
                        c.boxOutline({12, 12}, {8, 7}, 1.5f);
                        c.polyline({{5, 17}, {10, 11}, {14, 15}, {19, 9}});
                    }});
    list.push_back({"fb_folder", [](IconCanvas& c) {
                        c.polyline({{3, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 19}, {3, 19}}, true);
                    }});
    list.push_back({"fb_back", [](IconCanvas& c) { arrow(c, {18, 12}, {6, 12}); }});
    list.push_back({"fb_drive", [](IconCanvas& c) {
                        c.boxOutline({12, 14}, {9, 4}, 1.5f);
                        c.disc({17, 14}, 1.2f);
                    }});
}

// The pointer's pictures: the tool icons beside the pointer, the plane guide line and its handle,
// the frames of the long-press ring (filling clockwise), the tool menu's cursor pictures and the
// three pages of the controls advice.
void pointerPictures(std::vector<Icon>& list) {
    constexpr float kPi = 3.14159265f;
    // Shared by the plain tool icon and the spherical one below; each entry holds its own copy.
    const auto scalpel = [](IconCanvas& c) {
        c.polyline({{5, 19}, {15, 9}, {19, 5}, {17, 11}, {9, 19}}, true);
    };
    list.push_back({"Line_Plano", [](IconCanvas& c) { c.box({12, 12}, {11, 2}, 0.5f); }});
    list.push_back({"Circle_Bisturi", [](IconCanvas& c) { c.ring({12, 12}, 9.0f); }});
    list.push_back({"gui_verticalUPDOWN", [](IconCanvas& c) {
                        arrow(c, {12, 12}, {12, 4});
                        arrow(c, {12, 12}, {12, 20});
                    }});
    list.push_back({"gui_zooming", [](IconCanvas& c) {
                        c.ring({10, 10}, 5.5f);
                        c.line({14, 14}, {20, 20});
                        c.line({7.5f, 10}, {12.5f, 10});
                        c.line({10, 7.5f}, {10, 12.5f});
                    }});
    list.push_back({"gui_orbitando", [](IconCanvas& c) {
                        // The end is 500 and not 140, so that it stays above the start. The sweep
                        // is 300 degrees and passes the +x axis on its way.
                        c.arc({12, 12}, 7.5f, 200.0f, 500.0f);
                        c.polyline({{16, 4}, {19, 6.5f}, {16, 9}});
                    }});
    list.push_back({"gui_etiquetabutt", [](IconCanvas& c) {
                        c.polyline({{4, 12}, {9, 6}, {20, 6}, {20, 18}, {9, 18}}, true);
                        c.disc({9.5f, 12}, 1.3f);
                    }});
    list.push_back({"gui_etiquetabutt_newpoint", [](IconCanvas& c) {
                        c.polyline({{4, 12}, {9, 6}, {20, 6}, {20, 18}, {9, 18}}, true);
                        c.line({12, 12}, {18, 12});
                        c.line({15, 9}, {15, 15});
                    }});
    list.push_back({"gui_bisturi_plano", scalpel});
    list.push_back({"gui_bisturi_plano2", [](IconCanvas& c) {
                        c.ring({12, 12}, 6.0f);
                        c.disc({12, 12}, 2.0f);
                    }});
    list.push_back({"gui_bisturi_esferico", [scalpel](IconCanvas& c) {
                        c.ring({12, 12}, 9.0f);
                        scalpel(c);
                    }});
    list.push_back({"gui_brush", [](IconCanvas& c) {
                        c.line({19, 5}, {11, 13});
                        c.disc({8.5f, 15.5f}, 3.5f);
                    }});
    list.push_back({"gui_autolabel_pre", [](IconCanvas& c) {
                        c.polyline({{4, 12}, {9, 6}, {20, 6}, {20, 18}, {9, 18}}, true);
                        c.polyline({{12, 14}, {14, 10}, {16, 14}});
                    }});
    // Ten frames, each adding 36 degrees: frame 0 shows a tenth of the ring, frame 9 all of it.
    for (int i = 0; i < 10; ++i) {
        const float end = 36.0f * static_cast<float>(i + 1);
        list.push_back({"mouseTimer_" + std::to_string(i),
                        [end, kPi](IconCanvas& c) {
                            c.ring({12, 12}, 9.0f);
                            // Lays a thicker band over the thin ring, as far round as this frame
                            // has got. The thin ring stays visible as the track still to be
                            // filled.
                            c.fill([end, kPi](vec2 p) {
                                const vec2 d = p - vec2(12, 12);
                                // With the arguments given as (x, -y), the angle is 0 at the top
                                // and grows clockwise: right is 90, bottom 180. atan2 gives the
                                // left half as negative angles, which the next line moves into 180
                                // to 360.
                                float a = std::atan2(d.x, -d.y) * 180.0f / kPi;
                                if (a < 0) a += 360.0f;
                                // Distance to a band around radius 9 that reaches 2 units to
                                // either side.
                                const float r = std::fabs(glm::length(d) - 9.0f) - 2.0f;
                                // Points past the end angle get a fixed positive value, meaning
                                // outside the shape. With end = 108 in frame 2, the point at the
                                // right (90) is filled and the one at the bottom (180) is not. In
                                // the last frame end is 360, so no point is cut off.
                                return a <= end ? r : 1.0f;
                            });
                        },
                        false, 64});
    }
    list.push_back({"DeslizarPlano", [](IconCanvas& c) {
                        c.polyline({{4, 15}, {10, 9}, {20, 9}, {14, 15}}, true);
                        arrow(c, {12, 20}, {12, 15});
                    }});
    list.push_back({"TX_SetColorWhite", [](IconCanvas& c) {
                        c.polyline({{7, 10}, {12, 5}, {19, 12}, {14, 17}}, true);
                        c.disc({6, 18}, 2.0f);
                    }});
    list.push_back({"TX_trash", [](IconCanvas& c) {
                        c.line({5, 7}, {19, 7});
                        c.polyline({{7, 7}, {8, 20}, {16, 20}, {17, 7}});
                        c.line({10, 5}, {14, 5});
                    }});
    list.push_back({"TX_destruir", [](IconCanvas& c) {
                        c.line({6, 6}, {18, 18});
                        c.line({18, 6}, {6, 18});
                    }});
    list.push_back({"TX_Seleccion_CircleSeleccion", [](IconCanvas& c) {
                        c.ring({12, 12}, 8.0f);
                        c.disc({12, 12}, 2.0f);
                    }});
    list.push_back(
        {"TX_invertir", [](IconCanvas& c) {
             c.ring({12, 12}, 8.0f);
             // The intersection of the disc with the half plane x > 12, so the right half is
             // filled. viewMode(c, 1) uses the opposite sign and fills the left.
             c.fill([](vec2 p) { return std::max(glm::length(p - vec2(12, 12)) - 8.0f, 12.0f - p.x); });
         }});
    list.push_back({"TX_nametool", [](IconCanvas& c) {
                        c.ring({10, 10}, 6.0f);
                        c.line({14.5f, 14.5f}, {20, 20});
                        c.line({7, 10}, {13, 10});
                    }});
    // Page i shows i dots on the keyboard outline, at x = 8, 12 and 16, so the pages can be told
    // apart. Unlike the animation frames, these names count from 1.
    for (int i = 1; i <= 3; ++i)
        list.push_back({"UIBut_KEYBOARD_maxi" + std::to_string(i),
                        [i](IconCanvas& c) {
                            c.boxOutline({12, 12}, {9, 6}, 1.5f);
                            for (int k = 0; k < i; ++k)
                                c.disc({8.0f + 4.0f * static_cast<float>(k), 12}, 1.3f);
                        },
                        false, 128});
}

// The central tool menu's pictures: cut, label and selection tools, the cut panel's planes (a
// line across a body outline, the kept side filled), the camera views, the opacity modes, the
// colour tools, the slider steps, the centre mark and the undo/redo pair.
void toolMenuPictures(std::vector<Icon>& list) {
    // The shared outline, 7 units in radius. The cut and view helpers below place their marks to
    // suit this radius.
    const auto body = [](IconCanvas& c) { c.ring({12, 12}, 7.0f); };
    // A plane seen edge-on through the body: `a` to `b`, and a dot on the kept side at `kept`.
    const auto planeCut = [body](vec2 a, vec2 b, vec2 kept) {
        // Returns a drawing that owns copies of body and the three points, because it is run after
        // this function and its parameters are gone.
        return [=](IconCanvas& c) {
            body(c);
            c.color = kBlue;
            c.line(a, b);
            // The canvas keeps its last colour, so the light one has to be put back or the dot
            // would be blue like the plane.
            c.color = kLight;
            c.disc(kept, 2.0f);
        };
    };
    const auto label = [](IconCanvas& c) { c.polyline({{4, 12}, {9, 6}, {20, 6}, {20, 18}, {9, 18}}, true); };
    // A camera view: the body and a mark on the side the camera looks from.
    const auto view = [body](vec2 eye) {
        // The mark is painted after the body and so covers the ring where the two meet.
        return [=](IconCanvas& c) {
            body(c);
            c.color = kYellow;
            c.disc(eye, 2.5f);
        };
    };
    list.push_back({"TX_CortarPlano", [](IconCanvas& c) {
                        c.polyline({{5, 19}, {15, 9}, {19, 5}, {17, 11}, {9, 19}}, true);
                        c.line({3, 21}, {21, 21});
                    }});
    list.push_back({"TX_Etiquetar", [label](IconCanvas& c) {
                        label(c);
                        c.disc({9.5f, 12}, 1.3f);
                    }});
    list.push_back({"TX_centralback", [](IconCanvas& c) { arrow(c, {18, 12}, {6, 12}); }});
    list.push_back({"TX_trashmulti", [](IconCanvas& c) {
                        c.line({5, 7}, {19, 7});
                        c.polyline({{7, 7}, {8, 20}, {16, 20}, {17, 7}});
                        c.line({10, 11}, {10, 17});
                        c.line({14, 11}, {14, 17});
                    }});
    // The cuts come in pairs with the same line and the dot moved to the other side: (12, 7) is
    // above this horizontal plane and (12, 17) below it. The pairs that follow do the same with a
    // vertical and a slanted line.
    list.push_back({"TX_BisturiPlano_ax", planeCut({3, 12}, {21, 12}, {12, 7})});
    list.push_back({"TX_BisturiPlano_ax2", planeCut({3, 12}, {21, 12}, {12, 17})});
    list.push_back({"TX_BisturiPlano_sag", planeCut({12, 3}, {12, 21}, {7, 12})});
    list.push_back({"TX_BisturiPlano_sag2", planeCut({12, 3}, {12, 21}, {17, 12})});
    list.push_back({"TX_BisturiPlano_cor", planeCut({4, 20}, {20, 4}, {8, 8})});
    list.push_back({"TX_BisturiPlano_cor2", planeCut({4, 20}, {20, 4}, {16, 16})});
    list.push_back({"TX_BisturiEsferico", [body](IconCanvas& c) {
                        body(c);
                        c.color = kBlue;
                        c.ring({14, 10}, 4.0f);
                    }});
    list.push_back({"TX_Camara_planes",
                    [](IconCanvas& c) {
                        c.stroke = 1.0f;
                        c.ring({12, 12}, 8.5f);
                        c.line({12, 2}, {12, 22});
                        c.line({2, 12}, {22, 12});
                    },
                    false, 128});
    // For the four side views the mark sits on the body's ring, 7 units from the centre: below,
    // above, right and left. The T view has it in the centre.
    list.push_back({"TX_Camara_A", view({12, 19})});
    list.push_back({"TX_Camara_P", view({12, 5})});
    list.push_back({"TX_Camara_L", view({19, 12})});
    list.push_back({"TX_Camara_R", view({5, 12})});
    list.push_back({"TX_Camara_T", view({12, 12})});
    list.push_back({"TX_Camara_B", [body](IconCanvas& c) {
                        body(c);
                        c.color = kYellow;
                        // An open ring where the T picture has a filled dot, so that the two views
                        // along the same axis can be told apart.
                        c.ring({12, 12}, 2.5f);
                    }});
    list.push_back({"TX_Camara_ROT", [](IconCanvas& c) {
                        c.arc({12, 12}, 8.0f, 200.0f, 520.0f);
                        c.polyline({{17, 3}, {20, 6}, {16, 8}});
                    }});
    list.push_back({"TX_Seleccion_Invertir", [](IconCanvas& c) {
                        c.boxOutline({12, 12}, {8, 8}, 1.5f);
                        // The intersection of the square with the half plane x < 12, as the
                        // maximum of three distances, fills the square's left half. The corners of
                        // this part are sharp, unlike those of the outline.
                        c.fill([](vec2 p) {
                            return std::max(std::max(std::fabs(p.x - 12) - 8, std::fabs(p.y - 12) - 8),
                                            p.x - 12);
                        });
                    }});
    list.push_back({"TX_Seleccion_Invertir_Similares", [](IconCanvas& c) {
                        c.ring({8, 12}, 4.5f);
                        c.disc({16, 12}, 4.5f);
                    }});
    list.push_back({"TX_Etiquetar_NewLabel", [label](IconCanvas& c) {
                        label(c);
                        c.line({12, 12}, {18, 12});
                        c.line({15, 9}, {15, 15});
                    }});
    list.push_back({"TX_Camara_ATR", [](IconCanvas& c) {
                        c.boxOutline({12, 13}, {8, 6}, 1.5f);
                        c.ring({12, 13}, 3.0f);
                        c.line({8, 5}, {12, 5});
                    }});
    list.push_back({"TX_Screenshot", [](IconCanvas& c) {
                        c.boxOutline({12, 13}, {8, 6}, 1.5f);
                        c.disc({12, 13}, 3.0f);
                    }});
    list.push_back({"TX_Test", [](IconCanvas& c) {
                        // Forms a question mark's hook: from the left at 180 degrees over the top
                        // and the right to 450, which is straight down. It ends at (12, 13),
                        // exactly where the stem begins.
                        c.arc({12, 9}, 4.0f, 180.0f, 450.0f);
                        c.line({12, 13}, {12, 15});
                        c.disc({12, 19}, 1.3f);
                    }});
    list.push_back({"TX_OpacityMode_undefined", [](IconCanvas& c) {
                        c.ring({12, 12}, 8.0f);
                        c.line({7, 17}, {17, 7});
                    }});
    list.push_back({"TX_OpacityMode_opaque", [](IconCanvas& c) { c.disc({12, 12}, 8.0f); }});
    list.push_back({"TX_OpacityMode_transparent", [](IconCanvas& c) {
                        c.ring({12, 12}, 8.0f);
                        // Only the alpha is lowered, so the colour stays the light one. The ring,
                        // painted before, remains opaque around the faint disc.
                        c.color.a = 0.45f;
                        c.disc({12, 12}, 6.0f);
                    }});
    list.push_back({"TX_Dropper", [](IconCanvas& c) {
                        c.line({6, 18}, {15, 9});
                        c.disc({17, 7}, 3.0f);
                    }});
    list.push_back({"TX_HuePlus", [](IconCanvas& c) {
                        c.line({6, 12}, {18, 12});
                        c.line({12, 6}, {12, 18});
                    }});
    list.push_back({"TX_HueLess", [](IconCanvas& c) { c.line({6, 12}, {18, 12}); }});
    // The colour pictures the pick reads: hues across, light at the top to dark at the bottom;
    // the grey overlay drawn over them at the strength the user sets.
    list.push_back({"TX_ColorPicker", [](IconCanvas& c) { c.field(hueLightness); }, false, 128});
    // The same picture as TX_ColorPicker under a second name. Both take their colours from
    // hueLightness(), so a change there alters the two alike.
    list.push_back({"colorPicker", [](IconCanvas& c) { c.field(hueLightness); }, false, 128});
    // The function ignores the position, so the picture is one even grey, and 16 pixels are
    // enough. It is opaque itself, because field() makes every pixel so.
    list.push_back(
        {"TX_ColorGrey", [](IconCanvas& c) { c.field([](vec2) { return glm::vec3(0.5f); }); }, false, 16});
    list.push_back({"papel", [](IconCanvas& c) {
                        c.polyline({{6, 3}, {14, 3}, {18, 7}, {18, 21}, {6, 21}}, true);
                        c.polyline({{14, 3}, {14, 7}, {18, 7}});
                        c.line({9, 12}, {15, 12});
                        c.line({9, 16}, {15, 16});
                    }});
    list.push_back({"TX_Delizar_PLUS", [](IconCanvas& c) { arrow(c, {12, 19}, {12, 5}); }});
    list.push_back({"TX_Delizar_LESS", [](IconCanvas& c) { arrow(c, {12, 5}, {12, 19}); }});
    list.push_back({"TX_DraggingInd_CENTRAL", [](IconCanvas& c) {
                        arrow(c, {4, 12}, {10, 12});
                        arrow(c, {20, 12}, {14, 12});
                    }});
    list.push_back({"TX_Central", [](IconCanvas& c) {
                        c.ring({12, 12}, 5.0f);
                        c.disc({12, 12}, 1.5f);
                    }});
    list.push_back({"TX_Central_dragging", [](IconCanvas& c) {
                        c.color = kYellow;
                        c.ring({12, 12}, 7.0f);
                        c.disc({12, 12}, 3.0f);
                    }});
    // Builds the four undo and redo pictures. `right` chooses the foot of the half circle on which
    // the arrowhead sits, (18, 14) or (6, 14), and `on` decides whether it is drawn at full
    // strength.
    const auto undo = [](bool on, bool right) {
        return [=](IconCanvas& c) {
            // The disabled state is the same drawing, only fainter. It must be set before the
            // shapes, since a colour change affects only what is painted afterwards.
            if (!on) c.color.a = 0.35f;
            c.arc({12, 14}, 6.0f, right ? 180.0f : 0.0f, right ? 360.0f : -180.0f);
            c.polyline(right ? std::vector<vec2>{{15, 11}, {18, 14}, {21, 11}}
                             : std::vector<vec2>{{3, 11}, {6, 14}, {9, 11}});
        };
    };
    list.push_back({"TX_Stater_prev_off", undo(false, false)});
    list.push_back({"TX_Stater_prev_on", undo(true, false)});
    list.push_back({"TX_Stater_next_off", undo(false, true)});
    list.push_back({"TX_Stater_next_on", undo(true, true)});
    list.push_back({"DeslizarEsferico", [](IconCanvas& c) {
                        c.ring({12, 12}, 5.0f);
                        c.ring({12, 12}, 9.0f);
                    }});
}

// Draws one entry and writes it as <name>.png into the folder, which must exist already. Returns
// false if the encoder gave no data or the file could not be opened or written; reporting that is
// left to the caller.
bool writeIcon(const Icon& icon, const std::filesystem::path& folder) {
    IconCanvas canvas(icon.size);
    // A new canvas per icon keeps a drawing's colour, stroke or halo changes from leaking into the
    // next one. The stroke starts at the canvas's default of 2 units.
    canvas.color = icon.dark ? kDark : kLight;
    canvas.halo = !icon.dark;
    // Has to come after the colour and halo are set: the drawing builds on them, and its own
    // settings must win.
    icon.draw(canvas);
    const auto bytes = platform::PngCodec::encode(canvas.image());
    // Binary mode matters, since on Windows text mode would change the line-feed bytes in the PNG.
    // An existing file is replaced.
    std::ofstream out(folder / (icon.name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that failed to open leaves the stream in a failed state, so this one test covers both
    // opening and writing. The empty check is needed because writing zero bytes would count as
    // success.
    return !bytes.empty() && out.good();
}

// The browser's card pictures: the placeholder thumbnail, the description button, the reorder
// mark, the badges of compositions with a timeline, labels, a quiz or an on-load message, and
// the picture beside the puzzle instructions.
void browserPictures(std::vector<Icon>& list) {
    list.push_back({"bw_logo",
                    [](IconCanvas& c) {
                        c.boxOutline({12, 12}, {8.5f, 8.5f}, 2.0f);
                        c.ring({12, 10}, 3.0f);
                        c.polyline({{6.5f, 18}, {12, 14.5f}, {17.5f, 18}});
                    },
                    false, 128});
    list.push_back({"bw_text_short", [](IconCanvas& c) {
                        c.line({5, 8}, {19, 8});
                        c.line({5, 12}, {19, 12});
                        c.line({5, 16}, {13, 16});
                    }});
    list.push_back({"bw_swap_indicator",
                    [](IconCanvas& c) {
                        c.color = kYellow;
                        arrow(c, {5, 8}, {19, 8});
                        arrow(c, {19, 16}, {5, 16});
                    },
                    false, 32});
    list.push_back({"bw_timed",
                    [](IconCanvas& c) {
                        c.color = kBlue;
                        // The badges share one scheme, a filled coloured shape first and a white
                        // mark over it, so the colour tells them apart even when drawn small.
                        c.disc({12, 12}, 10.0f);
                        c.color = kWhite;
                        c.line({12, 12}, {12, 6});
                        c.line({12, 12}, {16, 14});
                    },
                    false, 32});
    list.push_back({"bw_labeled",
                    [](IconCanvas& c) {
                        c.color = kNavy;
                        c.polygon({{4, 6}, {15, 6}, {20, 12}, {15, 18}, {4, 18}});
                        c.color = kWhite;
                        c.disc({8, 12}, 1.6f);
                    },
                    false, 32});
    list.push_back({"bw_quiz",
                    [](IconCanvas& c) {
                        c.color = kRed;
                        c.disc({12, 12}, 10.0f);
                        c.color = kWhite;
                        // The hook of a question mark, from the left over the top to straight
                        // down. It ends at (12, 13), where the stem starts; move the centre or
                        // radius and the stem has to follow.
                        c.arc({12, 9.5f}, 3.5f, 180.0f, 450.0f);
                        c.line({12, 13}, {12, 14.5f});
                        c.disc({12, 17.5f}, 1.2f);
                    },
                    false, 32});
    list.push_back({"bw_onloadmsg", [](IconCanvas& c) {
                        c.boxOutline({12, 10.5f}, {8.5f, 6.0f}, 2.0f);
                        // Both ends lie on the bubble's lower edge at y = 16.5, so the tail grows
                        // out of the outline.
                        c.polyline({{9, 16.5f}, {8, 20.5f}, {13, 16.5f}});
                    }});
    list.push_back({"bw_puzzle_instruction",
                    [](IconCanvas& c) {
                        c.boxOutline({11, 13}, {6.5f, 6.5f}, 1.0f);
                        c.ring({11, 5.5f}, 2.0f);
                        c.ring({18.5f, 13}, 2.0f);
                        c.color = kYellow;
                        c.disc({11, 13}, 2.0f);
                    },
                    false, 128});
}

// A label marker: a disc of `color` over a dark edge.
void marker(IconCanvas& c, glm::vec4 color) {
    // The larger dark disc must be painted first. The coloured one, 7 units in radius against 9.5,
    // then leaves a dark rim of 2.5 units, which keeps the marker visible on any background.
    c.color = kDark;
    c.disc({12, 12}, 9.5f);
    c.color = color;
    c.disc({12, 12}, 7.0f);
}

// A plain band for leader lines and hull outlines, filling the whole picture.
void band(IconCanvas& c, glm::vec4 color) {
    // A halo would put a soft dark edge along a picture that is meant to be one even colour.
    c.halo = false;
    c.color = color;
    // Half sizes of 12 around the centre cover the whole grid from 0 to 24, and a radius of 0
    // leaves no empty corners.
    c.box({12, 12}, {12, 12}, 0.0f);
}

// The 3D labels' pictures: the marker (tinted with the label's colour over a dark edge), the
// marker of a label in a cavity (a ring), the hover ring and the plain band of leader lines.
void labelPictures(std::vector<Icon>& list) {
    list.push_back({"GUI_Circle_white", [](IconCanvas& c) { marker(c, kWhite); }, false, 32});
    list.push_back({"GUI_Circle_cavity",
                    [](IconCanvas& c) {
                        c.color = kDark;
                        c.disc({12, 12}, 9.5f);
                        c.color = kWhite;
                        c.ring({12, 12}, 6.0f);
                    },
                    false, 32});
    list.push_back({"GUI_Circle_diane",
                    [](IconCanvas& c) {
                        c.color = kWhite;
                        // With a radius of 10.5, the ring lies just outside the 9.5 disc of the
                        // markers, so it can surround one without hiding it.
                        c.ring({12, 12}, 10.5f);
                    },
                    false, 32});
    list.push_back({"LineWhite", [](IconCanvas& c) { band(c, kWhite); }, false, 16});
    // The quiz drawing's markers (asked, right, wrong, and a label of the author's own) and the
    // bands of their leader lines.
    const struct {
        // The first two fields are picture names: the label's marker and the leader line that goes
        // with it. Keeping them in one row with the colour makes sure that both are painted alike.
        const char* marker;
        const char* line;
        glm::vec4 color;
    } quiz[] = {{"GUI_Circle_blue", "LineBlue", kBlue},
                {"GUI_Circle_green", "LineGreen", kGreen},
                {"GUI_Circle_red", "LineRed", kRed}};
    for (const auto& q : quiz) {
        // The colour is copied into the lambda because the table is local and the drawing runs
        // only after this function has returned. Inside the lambda, marker() is the function
        // above, not the row's field.
        list.push_back({q.marker, [color = q.color](IconCanvas& c) { marker(c, color); }, false, 32});
        list.push_back({q.line, [color = q.color](IconCanvas& c) { band(c, color); }, false, 16});
    }
    list.push_back({"GUI_Circle_pro",
                    [](IconCanvas& c) {
                        // An ordinary yellow marker with a dark dot in its centre, so it differs
                        // from the quiz markers in shape as well as colour.
                        marker(c, kYellow);
                        c.color = kDark;
                        c.disc({12, 12}, 2.5f);
                    },
                    false, 32});
}

// The quiz windows' buttons (right, wrong, back to the quiz view, the drag handle of the word
// list) and the plain red swatch.
void quizPictures(std::vector<Icon>& list) {
    list.push_back({"gui_testcreator_OK", [](IconCanvas& c) {
                        c.color = kGreen;
                        c.disc({12, 12}, 10.0f);
                        c.color = kWhite;
                        c.stroke = 2.6f;
                        c.polyline({{6.5f, 12.5f}, {10.5f, 16.5f}, {17.5f, 8.0f}});
                    }});
    list.push_back({"gui_testcreator_WRONG", [](IconCanvas& c) {
                        c.color = kRed;
                        c.disc({12, 12}, 10.0f);
                        c.color = kWhite;
                        c.stroke = 2.6f;
                        c.line({8, 8}, {16, 16});
                        c.line({16, 8}, {8, 16});
                    }});
    list.push_back({"gui_camerareset", [](IconCanvas& c) {
                        c.box({12, 14}, {8.0f, 5.5f}, 1.5f);
                        // Overlaps the top of the body, which begins at y = 8.5, so the two boxes
                        // merge into a camera's outline. The dark ring drawn afterwards is the
                        // lens.
                        c.box({9, 7.5f}, {3.0f, 1.5f}, 0.5f);
                        c.color = kDark;
                        c.ring({12, 14}, 3.0f);
                    }});
    list.push_back({"gui_drag", [](IconCanvas& c) {
                        for (float y : {7.0f, 12.0f, 17.0f})
                            for (float x : {9.0f, 15.0f})
                                c.disc({x, y}, 1.6f);
                    }});
    list.push_back({"TX_Red",
                    [](IconCanvas& c) {
                        // The same steps as band() with kRed: no halo, and a square-cornered box
                        // over the whole grid.
                        c.halo = false;
                        c.color = kRed;
                        c.box({12, 12}, {12, 12}, 0.0f);
                    },
                    false, 16});
}

// The puzzle panel's buttons (add the marked pieces, the instructions, remove them), the
// timeline indicator's kinds and the tutorial's pictures.
void helpPictures(std::vector<Icon>& list) {
    list.push_back({"puzzle_plus",
                    [](IconCanvas& c) {
                        c.color = kBlue;
                        c.disc({12, 12}, 10.0f);
                        c.color = kWhite;
                        plus(c);
                    },
                    false, 64});
    list.push_back({"puzzle_help",
                    [](IconCanvas& c) {
                        c.color = kNavy;
                        c.disc({12, 12}, 10.0f);
                        c.color = kWhite;
                        c.arc({12, 9.5f}, 3.5f, 180.0f, 450.0f);
                        c.line({12, 13}, {12, 14.5f});
                        c.disc({12, 17.5f}, 1.2f);
                    },
                    false, 64});
    list.push_back({"puzzle_less",
                    [](IconCanvas& c) {
                        c.color = kRed;
                        c.disc({12, 12}, 10.0f);
                        c.color = kWhite;
                        // The horizontal bar of plus(), so the add and remove buttons match in
                        // size.
                        c.line({5, 12}, {19, 12});
                    },
                    false, 64});
    // These entries give only a name and a shape. The loop below adds the size, colour, stroke and
    // halo that all of them share.
    const std::vector<Icon> indicators = {
        {"ind_flecha",
         [](IconCanvas& c) {
             arrow(c, {4, 12}, {20, 12});
         }},
        {"ind_circulo",
         [](IconCanvas& c) {
             c.ring({12, 12}, 8.0f);
         }},
        {"ind_recta",
         [](IconCanvas& c) {
             c.line({4, 12}, {20, 12});
         }},
        {"ind_arco1",
         [](IconCanvas& c) {
             // The three arcs are all centred on straight up and differ in how far they open: 140,
             // 180 and 240 degrees.
             c.arc({12, 16}, 8.0f, 200.0f, 340.0f);
         }},
        {"ind_arco2",
         [](IconCanvas& c) {
             c.arc({12, 16}, 8.0f, 180.0f, 360.0f);
         }},
        {"ind_arco3",
         [](IconCanvas& c) {
             c.arc({12, 14}, 8.0f, 150.0f, 390.0f);
         }},
        {"ind_rotacionDCH",
         [](IconCanvas& c) {
             c.arc({12, 12}, 7.0f, 200.0f, 470.0f);
             c.polyline({{14, 2}, {18.5f, 5.5f}, {14, 9}});
         }},
        {"ind_rotacionIZQ",
         [](IconCanvas& c) {
             // The mirror image of ind_rotacionDCH about x = 12. An angle t becomes 180 - t, so
             // 200 to 470 turns into 70 to 340, and the arrowhead's x values become 24 - x.
             c.arc({12, 12}, 7.0f, 70.0f, 340.0f);
             c.polyline({{10, 2}, {5.5f, 5.5f}, {10, 9}});
         }},
        {"ind_angulacion90DCH",
         [](IconCanvas& c) {
             c.polyline({{5, 19}, {5, 5}, {15, 5}});
             arrow(c, {5, 19}, {19, 19});
         }},
        {"ind_angulacion90IZQ",
         [](IconCanvas& c) {
             c.polyline({{19, 19}, {19, 5}, {9, 5}});
             arrow(c, {19, 19}, {5, 19});
         }},
        {"ind_movstep",
         [](IconCanvas& c) {
             // The second shaft starts at x = 11, before the first one ends at 13, so the two
             // arrows read as one movement in two steps.
             arrow(c, {4, 12}, {13, 12});
             arrow(c, {11, 12}, {20, 12});
         }},
    };
    // Taken by value, because the list is const and each entry is changed before it is added.
    for (Icon icon : indicators) {
        icon.size = 128;
        // The original drawing has to be saved in its own variable, because icon.draw is replaced
        // next and the wrapper needs something to call.
        const Draw draw = icon.draw;
        // Sets the common look and then runs the shape. It overrides the colour that writeIcon()
        // chose, while a shape that sets its own colour or stroke would still win, since it runs
        // last.
        icon.draw = [draw](IconCanvas& c) {
            c.halo = true;
            c.color = kYellow;
            c.stroke = 2.5f;
            draw(c);
        };
        list.push_back(icon);
    }
    const std::vector<Icon> tutorial = {
        {"tut_logo32",
         [](IconCanvas& c) {
             c.ring({12, 12}, 9.0f);
             c.line({12, 7}, {12, 17});
             c.line({7, 12}, {17, 12});
         }},
        {"tut_faq",
         [](IconCanvas& c) {
             c.ring({12, 12}, 9.0f);
             c.arc({12, 10}, 3.0f, 180.0f, 450.0f);
             c.disc({12, 17}, 1.2f);
         }},
        {"tut_paneles",
         [](IconCanvas& c) {
             c.boxOutline({12, 12}, {8.5f, 7.0f}, 1.0f);
             c.line({9, 5}, {9, 19});
         }},
        {"tut_avanzado",
         [](IconCanvas& c) {
             c.ring({12, 12}, 4.0f);
             for (int i = 0; i < 8; ++i) {
                 // The factor is a quarter of pi, so the eight spokes are 45 degrees apart. They
                 // run from radius 6 to 9 and leave a gap around the inner ring of radius 4.
                 const float a = static_cast<float>(i) * 0.785398f;
                 c.line({12 + 6 * std::cos(a), 12 + 6 * std::sin(a)},
                        {12 + 9 * std::cos(a), 12 + 9 * std::sin(a)});
             }
         }},
        {"tut_search",
         [](IconCanvas& c) {
             c.ring({10, 10}, 5.5f);
             c.line({14, 14}, {20, 20});
         }},
        {"tut_keyboard",
         [](IconCanvas& c) {
             c.boxOutline({12, 12}, {9.0f, 6.0f}, 1.5f);
             c.line({7, 15}, {17, 15});
             for (float x : {7.0f, 10.0f, 13.0f, 16.0f})
                 c.disc({x, 10}, 0.9f);
         }},
        {"tut_gesture_move",
         [](IconCanvas& c) {
             c.disc({8, 16}, 2.5f);
             arrow(c, {9, 14}, {19, 6});
         }},
        {"tut_gesture_orbitpanning",
         [](IconCanvas& c) {
             c.disc({7, 15}, 2.2f);
             c.disc({12, 17}, 2.2f);
             arrow(c, {10, 12}, {20, 6});
         }},
        {"tut_gesture_zoom",
         [](IconCanvas& c) {
             arrow(c, {11, 13}, {4, 20});
             arrow(c, {13, 11}, {20, 4});
         }},
        {"tut_gesture_simpleclick",
         [](IconCanvas& c) {
             c.disc({12, 12}, 3.0f);
             c.ring({12, 12}, 7.0f);
         }},
        {"tut_gesture_largeclick",
         [](IconCanvas& c) {
             c.disc({12, 12}, 3.0f);
             c.ring({12, 12}, 6.5f);
             c.ring({12, 12}, 10.0f);
         }},
    };
    for (Icon icon : tutorial) {
        // The size is chosen by name, so renaming the logo's entry would make it 96 pixels like
        // the others. A size written in the list above would be overwritten here.
        icon.size = icon.name == "tut_logo32" ? 32 : 96;
        list.push_back(icon);
    }
}

// The timeline's play buttons, the environment editor's size and angle rows and its three
// visibility buttons.
void timelinePictures(std::vector<Icon>& list) {
    const std::vector<Icon> buttons = {
        {"TX_Play",
         [](IconCanvas& c) {
             c.polygon({{8, 5}, {19, 12}, {8, 19}});
         }},
        {"TX_Pause",
         [](IconCanvas& c) {
             c.box({8.5f, 12}, {2, 7}, 0.5f);
             c.box({15.5f, 12}, {2, 7}, 0.5f);
         }},
        {"TX_FF",
         [](IconCanvas& c) {
             c.polygon({{4, 6}, {12, 12}, {4, 18}});
             c.polygon({{12, 6}, {20, 12}, {12, 18}});
         }},
        {"TX_RW",
         [](IconCanvas& c) {
             c.polygon({{20, 6}, {12, 12}, {20, 18}});
             c.polygon({{12, 6}, {4, 12}, {12, 18}});
         }},
        {"TX_REPEAT",
         [](IconCanvas& c) {
             c.arc({12, 12}, 7.0f, 60.0f, 330.0f);
             c.polygon({{16, 2}, {21, 6.5f}, {15, 9}});
         }},
        {"TX_UNHIDE",
         [](IconCanvas& c) {
             // An eye made of two shallow arcs from circles of radius 9, one centred below the eye
             // and one above. They cross near (3.9, 12) and (20.1, 12), which gives the corners.
             // visibility_to_selected uses the same pair.
             c.arc({12, 16}, 9.0f, 200.0f, 340.0f);
             c.arc({12, 8}, 9.0f, 20.0f, 160.0f);
             c.disc({12, 12}, 3.0f);
         }},
    };
    for (Icon icon : buttons) {
        const Draw draw = icon.draw;
        // Gives the play buttons pure white in place of the slightly grey kLight. The size is left
        // at the default 64 pixels.
        icon.draw = [draw](IconCanvas& c) {
            c.color = kWhite;
            c.stroke = 2.0f;
            draw(c);
        };
        list.push_back(icon);
    }
    const std::vector<Icon> editor = {
        {"TX_size",
         [](IconCanvas& c) {
             c.boxOutline({9, 15}, {4, 4}, 0.5f);
             arrow(c, {12, 12}, {20, 4});
         }},
        {"TX_angle",
         [](IconCanvas& c) {
             c.line({4, 19}, {20, 19});
             c.line({4, 19}, {17, 6});
             // The slanted line rises as far as it goes across, so it points to 315 degrees. The
             // arc around the same corner therefore joins it exactly to the base line at 360.
             c.arc({4, 19}, 9.0f, 315.0f, 360.0f);
         }},
        {"selected_to_unique",
         [](IconCanvas& c) {
             c.disc({12, 12}, 5.0f);
             c.ring({4.5f, 6}, 2.5f);
             c.ring({19.5f, 18}, 2.5f);
         }},
        {"visibility_to_selected",
         [](IconCanvas& c) {
             c.arc({12, 16}, 9.0f, 200.0f, 340.0f);
             c.arc({12, 8}, 9.0f, 20.0f, 160.0f);
             arrow(c, {12, 13}, {12, 22});
         }},
        {"restore_visibility",
         [](IconCanvas& c) {
             c.ring({12, 12}, 7.0f);
             c.line({7, 7}, {17, 17});
         }},
    };
    for (Icon icon : editor) {
        const Draw draw = icon.draw;
        // The same wrapping as for the play buttons, but with dark and slightly thinner strokes.
        icon.draw = [draw](IconCanvas& c) {
            c.color = kDark;
            c.stroke = 1.8f;
            draw(c);
        };
        list.push_back(icon);
    }
}

// The settings panel's rows (quality levels as rising bars, interface size, cache sync and
// delete), the notices' rating star and store badge, the offline edition's picture and the
// translation page's votes.
void settingsPictures(std::vector<Icon>& list) {
    // Four pictures, Quality0 to Quality3. In picture n the bars up to number n are filled and the
    // rest are outlines, so Quality0 still shows one filled bar.
    for (int level = 0; level < 4; ++level)
        list.push_back({"Quality" + std::to_string(level), [level](IconCanvas& c) {
                            for (int bar = 0; bar < 4; ++bar) {
                                const float x = 5.0f + 4.7f * static_cast<float>(bar);
                                // The bars stand on y = 20 and each is 3.5 units taller than the
                                // one before: bar 0 reaches from 17 to 20, bar 3 from 6.5 to 20.
                                const float top = 17.0f - 3.5f * static_cast<float>(bar);
                                // box() wants a centre and half sizes, so the top and bottom edges
                                // are converted. For bar 0 that gives a centre at y = 18.5 and a
                                // half height of 1.5.
                                const vec2 centre{x, (top + 20.0f) / 2}, half{1.5f, (20.0f - top) / 2};
                                if (bar <= level)
                                    c.box(centre, half, 0.5f);
                                else
                                    c.boxOutline(centre, half, 0.5f);
                            }
                        }});
    // The storage drum behind both cache pictures. It paints in the current colour, so callers
    // draw it first and then switch colour for the mark on top.
    const auto drum = [](IconCanvas& c) {
        // Read when the drawing runs, so that the hand-made ellipse gets the canvas's line
        // thickness and matches the sides drawn with line().
        const float half = c.stroke * 0.5f;
        c.fill([half](vec2 p) {
            const vec2 q = (p - vec2(12, 6)) / vec2(7.0f, 2.5f);
            // The ellipse is measured as a unit circle and scaled back with its smaller radius.
            // The line is therefore as thick as the others at the front and back, and heavier at
            // the two ends, where the sides meet it at (5, 6) and (19, 6).
            return std::fabs(glm::length(q) - 1.0f) * 2.5f - half;
        });
        c.line({5, 6}, {5, 18});
        c.line({19, 6}, {19, 18});
        // Closes the drum at the bottom. The arc ends at about (5.4, 17.9) and (18.6, 17.9), close
        // enough to the lower ends of the sides for the strokes to overlap.
        c.arc({12, 15.5f}, 7.0f, 20.0f, 160.0f);
    };
    list.push_back({"GUIScaleIcon", [](IconCanvas& c) {
                        c.boxOutline({8, 16}, {3.5f, 3.5f}, 0.8f);
                        c.boxOutline({14, 10}, {6.5f, 6.5f}, 1.2f);
                        arrow(c, {9, 15}, {15, 9});
                    }});
    list.push_back({"CacheSync", [drum](IconCanvas& c) {
                        drum(c);
                        c.color = kBlue;
                        c.arc({17, 17}, 4.0f, 30.0f, 320.0f);
                        c.polygon({{21.5f, 13}, {22, 17.5f}, {18, 16}});
                    }});
    list.push_back({"CacheDelete", [drum](IconCanvas& c) {
                        drum(c);
                        c.color = kRed;
                        c.line({14, 14}, {21, 21});
                        c.line({21, 14}, {14, 21});
                    }});
    list.push_back({"RatingStar", [](IconCanvas& c) {
                        std::vector<vec2> points;
                        // Ten points, tips and notches in turn, beginning with the top tip at (12,
                        // 3). Unlike the outlined star of the toolbar, this one is filled.
                        for (int i = 0; i < 10; ++i) {
                            const float a = (-90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
                            points.push_back(vec2(12, 12.5f) +
                                             (i % 2 ? 4.2f : 9.5f) * vec2(std::cos(a), std::sin(a)));
                        }
                        c.color = kYellow;
                        c.polygon(points);
                    }});
    list.push_back({"GooglePlay",
                    [](IconCanvas& c) {
                        c.halo = true;
                        c.color = kDark;
                        c.box({12, 12}, {10.5f, 10.5f}, 3.0f);
                        // The halo is for the dark plate alone; the triangle on it is drawn
                        // without one so that its colours stay clean.
                        c.halo = false;
                        c.color = kGreen;
                        c.polygon({{8, 5.5f}, {18.5f, 12}, {8, 18.5f}});
                        c.color = kWhite;
                        c.stroke = 1.2f;
                        c.polyline({{8, 5.5f}, {18.5f, 12}, {8, 18.5f}}, true);
                    },
                    false, 96});
    list.push_back({"kestrovaoff",
                    [](IconCanvas& c) {
                        c.boxOutline({12, 11}, {9, 6.5f}, 1.2f);
                        c.line({2.5f, 19.5f}, {21.5f, 19.5f});
                        c.ring({12, 11}, 3.5f);
                        c.disc({12, 11}, 1.2f);
                        c.color = kRed;
                        c.line({4, 3}, {20, 19});
                    },
                    false, 256});
    list.push_back({"TX_upvote", [](IconCanvas& c) {
                        c.color = kGreen;
                        c.polygon({{12, 5}, {20, 16}, {4, 16}});
                    }});
    list.push_back({"TX_downvote", [](IconCanvas& c) {
                        c.color = kRed;
                        c.polygon({{4, 8}, {20, 8}, {12, 19}});
                    }});
}

} // namespace

// Makes the whole icon set in one run: collects the entries, writes a PNG for each and lists them
// in the manifest. Exits with 0 when every icon was written, 1 when at least one failed and 2 when
// called with the wrong arguments.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gui_icon_tool <data/gui folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Comes first because opening a file for writing does not create its folder, and the manifest
    // and the pictures both need theirs. A folder that already exists is fine; one that cannot be
    // created raises an exception and ends the run.
    std::filesystem::create_directories(root / "icons");
    // The old manifest is emptied and rebuilt from the lists, so changes made to it by hand are
    // lost on the next run.
    std::ofstream manifest(root / "icons.txt");
    manifest << "# The GUI's icons by name. Made by data/gui/tools/make_icons.cpp (target gui_icons).\n";
    int failures = 0;
    // The first list starts the collection and the calls below append to it. Their order decides
    // the order of the lines in the manifest. A new group of pictures has to be called here to be
    // written at all.
    std::vector<Icon> all = iconList();
    toolbarIcons(all);
    shellPictures(all);
    pointerPictures(all);
    browserPictures(all);
    labelPictures(all);
    quizPictures(all);
    toolMenuPictures(all);
    helpPictures(all);
    timelinePictures(all);
    settingsPictures(all);
    for (const Icon& icon : all) {
        // A failure is reported and counted, but the loop goes on, so one run names every icon
        // that could not be written.
        if (!writeIcon(icon, root / "icons")) {
            std::fprintf(stderr, "cannot write %s\n", icon.name.c_str());
            ++failures;
        }
        // The path is relative to the folder that holds the manifest and is written with forward
        // slashes, so the file comes out the same on every platform.
        manifest << icon.name << " = icons/" << icon.name << ".png\n";
    }
    return failures == 0 ? 0 : 1;
}
