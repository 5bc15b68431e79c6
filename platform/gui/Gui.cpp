/*
 * Forwards the GUI calls of a program to the context that is current at that moment. Calls that
 * draw or handle controls work only while the context is inside a pass, and calls that read or
 * change its state need only a context. When that condition fails, a call does nothing and returns
 * its input or a neutral value, so callers need no test of their own. The shorter overloads take
 * their styles from the current skin and pass on to the full ones. The one larger piece of logic
 * is the list of rows, which calls back only for rows in view.
 */
#include "platform/gui/Gui.h"

#include "platform/base/Log.h"
#include "platform/gui/ButtonControls.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/ScrollViews.h"
#include "platform/gui/SliderControls.h"
#include "platform/gui/TextControls.h"
#include "platform/gui/WindowControls.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The current context inside its pass; otherwise one warning and nullptr.
GuiContext* inPass() {
    // Covers both a missing context and one that is between passes. The flag is shared by all
    // callers, so a call repeated every frame does not fill the log.
    GuiContext* gui = GuiContext::current();
    if (gui && gui->inPass()) return gui;
    static bool warned = false;
    if (!warned) Log::warning("GUI: a GUI call outside a GUI pass does nothing");
    warned = true;
    return nullptr;
}

// The gate for calls that are allowed outside a pass. It keeps its own flag, so its warning and
// the one from inPass can each appear once.
GuiContext* any() {
    GuiContext* gui = GuiContext::current();
    static bool warned = false;
    if (!gui && !warned) Log::warning("GUI: no GUI context");
    if (!gui) warned = true;
    return gui;
}

const GuiSkin& skinOf(GuiContext* gui) {
    // Static, so the returned reference stays valid after the call. Callers pass the current
    // context directly and get no warning here; the full overload they go on to gives it.
    static const GuiSkin plain;
    return gui ? gui->skin() : plain;
}

std::string field(const GuiRect& r, std::string_view text, const GuiStyle& s, TextFieldKind kind) {
    GuiContext* gui = inPass();
    // Outside a pass the text comes back as it was, so a caller that assigns the result to its own
    // string loses nothing.
    return gui ? TextControls::field(*gui, r, text, s, kind) : std::string(text);
}

} // namespace

GuiRect Gui::window(int id, const GuiRect& rect, const std::function<void(int)>& contents,
                    const GuiContent& title, const GuiStyle& style) {
    GuiContext* gui = inPass();
    // Handing back `rect` lets callers store the result each time without losing the window's
    // place when no pass is running.
    return gui ? WindowControls::window(*gui, id, rect, contents, title, style) : rect;
}

GuiRect Gui::window(int id, const GuiRect& rect, const std::function<void(int)>& contents,
                    const GuiContent& title) {
    return window(id, rect, contents, title, skinOf(GuiContext::current()).window);
}

void Gui::dragWindow() {
    // An area from the window's origin that reaches ten million units each way, so that in
    // practice it covers a window of any size.
    dragWindow({0.0f, 0.0f, 1.0e7f, 1.0e7f});
}

void Gui::dragWindow(const GuiRect& area) {
    if (GuiContext* gui = inPass()) WindowControls::dragWindow(*gui, area);
}

void Gui::bringWindowToFront(int id) {
    // Ordering and focus go through `any`, so a program can change them between passes.
    if (GuiContext* gui = any()) gui->windows().bringToFront(id);
}

void Gui::bringWindowToBack(int id) {
    if (GuiContext* gui = any()) gui->windows().bringToBack(id);
}

void Gui::focusWindow(int id) {
    if (GuiContext* gui = any()) gui->focusWindow(id);
}

bool Gui::button(const GuiRect& r, const GuiContent& c, const GuiStyle& s) {
    GuiContext* gui = inPass();
    // Outside a pass the left side is null, so the result is false and the button counts as not
    // pressed.
    return gui && ButtonControls::button(*gui, r, c, s);
}
bool Gui::button(const GuiRect& r, const GuiContent& c) {
    return button(r, c, skinOf(GuiContext::current()).button);
}

bool Gui::repeatButton(const GuiRect& r, const GuiContent& c, const GuiStyle& s) {
    GuiContext* gui = inPass();
    return gui && ButtonControls::repeatButton(*gui, r, c, s);
}
bool Gui::repeatButton(const GuiRect& r, const GuiContent& c) {
    // There is no separate style for repeat buttons; they share the one for buttons.
    return repeatButton(r, c, skinOf(GuiContext::current()).button);
}

void Gui::label(const GuiRect& r, const GuiContent& c, const GuiStyle& s) {
    if (GuiContext* gui = inPass()) ButtonControls::label(*gui, r, c, s);
}
void Gui::label(const GuiRect& r, const GuiContent& c) {
    label(r, c, skinOf(GuiContext::current()).label);
}

void Gui::box(const GuiRect& r, const GuiContent& c, const GuiStyle& s) {
    if (GuiContext* gui = inPass()) ButtonControls::box(*gui, r, c, s);
}
void Gui::box(const GuiRect& r, const GuiContent& c) {
    box(r, c, skinOf(GuiContext::current()).box);
}

bool Gui::toggle(const GuiRect& r, bool value, const GuiContent& c, const GuiStyle& s) {
    GuiContext* gui = inPass();
    // Returns the value it was given when no pass runs, so a stored setting does not flip.
    return gui ? ButtonControls::toggle(*gui, r, value, c, s) : value;
}
bool Gui::toggle(const GuiRect& r, bool value, const GuiContent& c) {
    return toggle(r, value, c, skinOf(GuiContext::current()).toggle);
}

std::string Gui::textField(const GuiRect& r, std::string_view text, int maxLength, const GuiStyle& s) {
    return field(r, text, s, {GuiControlKind::TextField, false, maxLength, 0});
}
std::string Gui::textField(const GuiRect& r, std::string_view text, int maxLength) {
    return textField(r, text, maxLength, skinOf(GuiContext::current()).textField);
}

std::string Gui::passwordField(const GuiRect& r, std::string_view pw, char32_t mask, int maxLength,
                               const GuiStyle& s) {
    // A mask of zero means that the caller chose none, and `*` is used. The other field kinds pass
    // 0 here because they show their text.
    return field(r, pw, s, {GuiControlKind::PasswordField, false, maxLength, mask ? mask : U'*'});
}
std::string Gui::passwordField(const GuiRect& r, std::string_view pw, char32_t mask, int maxLength) {
    // Password fields share the style of text fields.
    return passwordField(r, pw, mask, maxLength, skinOf(GuiContext::current()).textField);
}

std::string Gui::textArea(const GuiRect& r, std::string_view text, int maxLength, const GuiStyle& s) {
    return field(r, text, s, {GuiControlKind::TextArea, true, maxLength, 0});
}
std::string Gui::textArea(const GuiRect& r, std::string_view text, int maxLength) {
    return textArea(r, text, maxLength, skinOf(GuiContext::current()).textArea);
}

float Gui::horizontalSlider(const GuiRect& r, float v, float left, float right, const GuiStyle& s,
                            const GuiStyle& t) {
    GuiContext* gui = inPass();
    // The last argument is true for a horizontal slider and false for a vertical one. Outside a
    // pass `v` comes back as it is, even if it lies beyond the two ends.
    return gui ? SliderControls::slider(*gui, r, v, left, right, s, t, true) : v;
}
float Gui::horizontalSlider(const GuiRect& r, float v, float left, float right) {
    const GuiSkin& skin = skinOf(GuiContext::current());
    return horizontalSlider(r, v, left, right, skin.horizontalSlider, skin.horizontalSliderThumb);
}

float Gui::verticalSlider(const GuiRect& r, float v, float top, float bottom, const GuiStyle& s,
                          const GuiStyle& t) {
    GuiContext* gui = inPass();
    return gui ? SliderControls::slider(*gui, r, v, top, bottom, s, t, false) : v;
}
float Gui::verticalSlider(const GuiRect& r, float v, float top, float bottom) {
    const GuiSkin& skin = skinOf(GuiContext::current());
    return verticalSlider(r, v, top, bottom, skin.verticalSlider, skin.verticalSliderThumb);
}

glm::vec2 Gui::beginScrollView(const GuiRect& position, glm::vec2 scroll, const GuiRect& view, bool alwaysH,
                               bool alwaysV, const GuiStyle& hBar, const GuiStyle& vBar) {
    GuiContext* gui = inPass();
    if (!gui) return scroll;
    // The background style always comes from the context's skin, since callers can choose only the
    // styles of the two bars.
    return ScrollViews::begin(*gui, position, scroll, view, alwaysH, alwaysV, hBar, vBar,
                              gui->skin().scrollView);
}
glm::vec2 Gui::beginScrollView(const GuiRect& position, glm::vec2 scroll, const GuiRect& view, bool alwaysH,
                               bool alwaysV) {
    const GuiSkin& skin = skinOf(GuiContext::current());
    return beginScrollView(position, scroll, view, alwaysH, alwaysV, skin.horizontalScrollbar,
                           skin.verticalScrollbar);
}
void Gui::endScrollView() {
    // Goes through the same gate as the begin call, so a pair made outside a pass does nothing at
    // either end.
    if (GuiContext* gui = inPass()) ScrollViews::end(*gui);
}

// Calls `row` only for rows that touch the visible area and reports the others to the context as
// skipped controls. Each call of `row` should make exactly `controlsPerRow` controls, or the total
// will differ between scroll positions.
void Gui::rows(const GuiRect& firstRow, int count, int controlsPerRow,
               const std::function<void(int, const GuiRect&)>& row) {
    GuiContext* gui = inPass();
    if (!gui || count <= 0) return;
    const float h = firstRow.height;
    int first = 0, last = count;
    // Rows with a zero, negative or non-finite height cannot be located by division, so in that
    // case every row is called.
    if (std::isfinite(h) && h > 0.0f && std::isfinite(firstRow.y)) {
        const ClipFrame& frame = gui->clips().top();
        // Both edges are measured from the top of the first row. A clip at 100 with its origin at
        // -300, a first row at 0 and a clip height of 200 give 400 and 600.
        const float top = frame.clip.y - frame.origin.y - firstRow.y, bottom = top + frame.clip.height;
        // Row i shows where i h <= bottom and (i + 1) h >= top; the slack covers the rounding of
        // the float positions the drawing tests.
        const double slack = 0.01 + 1e-5 * (std::fabs(double(top)) + std::fabs(double(bottom)));
        // Clamps before the conversion, because turning a double outside the range of int into an
        // int is undefined.
        const auto clampRow = [&](double r) { return static_cast<int>(std::clamp(r, 0.0, double(count))); };
        // With edges of 400 and 600 and rows 20 high, the slack is 0.02, `first` becomes 19 and
        // `last` 31. Rows 19 and 30 only touch the edges and are still called.
        first = clampRow(std::ceil((double(top) - slack) / h - 1.0));
        // `last` is one past the final row. Taking the larger value keeps the range from running
        // backwards if the clip has a negative height.
        last = std::max(first, clampRow(std::floor((double(bottom) + slack) / h) + 1.0));
    }
    const int per = std::max(controlsPerRow, 0);
    // Skipped controls are reported in row order, some before the calls and some after. In a list
    // of 1000 rows with two controls each, rows 19 to 30 give 38 skipped, 24 made and 1938
    // skipped, which is 2000 at any scroll position.
    gui->skipControls(first * per);
    // Each position is computed from the index instead of adding up heights, so rounding errors do
    // not grow down the list.
    for (int i = first; i < last; ++i)
        row(i, {firstRow.x, firstRow.y + static_cast<float>(i) * h, firstRow.width, h});
    gui->skipControls((count - last) * per);
}

void Gui::beginGroup(const GuiRect& r) {
    // The null style marks a group without a look of its own; the overload below passes the
    // address of the caller's style instead.
    if (GuiContext* gui = inPass()) ScrollViews::beginGroup(*gui, r, {}, nullptr);
}
void Gui::beginGroup(const GuiRect& r, const GuiContent& c, const GuiStyle& s) {
    if (GuiContext* gui = inPass()) ScrollViews::beginGroup(*gui, r, c, &s);
}
void Gui::endGroup() {
    if (GuiContext* gui = inPass()) ScrollViews::endGroup(*gui);
}

void Gui::drawTexture(const GuiRect& r, const Texture* t, ScaleMode mode, float aspect) {
    if (GuiContext* gui = inPass()) ButtonControls::texture(*gui, r, t, mode, aspect);
}

glm::mat4 Gui::matrix() {
    GuiContext* gui = any();
    return gui ? gui->transform().toMatrix() : glm::mat4(1.0f);
}

void Gui::setMatrix(const glm::mat4& m) {
    GuiContext* gui = inPass();
    if (!gui) return;
    // Replaces the current transform, while the two pivot calls below build on it.
    gui->setTransform(GuiTransform::fromMatrix(m));
    ControlFrame f;
    gui->record(GuiControlKind::MatrixChange, f, {}, nullptr, nullptr);
}

void Gui::rotateAroundPivot(float degrees, glm::vec2 pivot) {
    GuiContext* gui = inPass();
    if (!gui) return;
    // Works from the last step to the first: move the pivot to the origin, turn, and move back.
    // The pivot itself therefore stays where it is.
    const GuiTransform turn = GuiTransform::translation(pivot)
                                  .after(GuiTransform::rotation(degrees))
                                  .after(GuiTransform::translation(-pivot));
    // The turn is applied after the transform already in force, so the pivot is given in the
    // coordinates which that transform produces.
    gui->setTransform(turn.after(gui->transform()));
    ControlFrame f;
    // The context may return no record, so the pivot is stored only when there is one.
    if (GuiRecord* r = gui->record(GuiControlKind::MatrixChange, f, {}, nullptr, nullptr)) r->pivot = pivot;
}

void Gui::scaleAroundPivot(glm::vec2 scale, glm::vec2 pivot) {
    GuiContext* gui = inPass();
    if (!gui) return;
    // Scaling by 2 around (100, 50) takes the point (110, 50) to (10, 0), then (20, 0), and back
    // to (120, 50).
    const GuiTransform s = GuiTransform::translation(pivot)
                               .after(GuiTransform::scaling(scale))
                               .after(GuiTransform::translation(-pivot));
    gui->setTransform(s.after(gui->transform()));
    ControlFrame f;
    if (GuiRecord* r = gui->record(GuiControlKind::MatrixChange, f, {}, nullptr, nullptr)) r->pivot = pivot;
}

Color Gui::color() {
    GuiContext* gui = any();
    return gui ? gui->color() : Color(1.0f);
}
void Gui::setColor(Color c) {
    if (GuiContext* gui = any()) gui->setColor(c);
}
glm::vec2 Gui::pointerPosition() {
    GuiContext* gui = any();
    return gui ? gui->pointerLocal() : glm::vec2(0.0f);
}
bool Gui::enabled() {
    GuiContext* gui = any();
    // Without a context controls count as enabled, which is the neutral answer here, unlike the
    // false that `changed` gives.
    return !gui || gui->enabled();
}
void Gui::setEnabled(bool on) {
    if (GuiContext* gui = any()) gui->setEnabled(on);
}
bool Gui::changed() {
    GuiContext* gui = any();
    return gui && gui->changed();
}
void Gui::setChanged(bool on) {
    if (GuiContext* gui = any()) gui->setChanged(on);
}
std::string Gui::tooltip() {
    GuiContext* gui = any();
    return gui ? gui->tooltip() : std::string();
}

int Gui::hotControl() {
    GuiContext* gui = any();
    return gui ? gui->hotControl() : 0;
}
void Gui::setHotControl(int id) {
    if (GuiContext* gui = any()) gui->setHotControl(id);
}
int Gui::keyboardControl() {
    GuiContext* gui = any();
    return gui ? gui->keyboardControl() : 0;
}
void Gui::setKeyboardControl(int id) {
    if (GuiContext* gui = any()) gui->setKeyboardControl(id);
}
void Gui::setNextControlName(std::string_view name) {
    if (GuiContext* gui = any()) gui->setNextControlName(name);
}
std::string Gui::nameOfFocusedControl() {
    GuiContext* gui = any();
    return gui ? gui->nameOfFocusedControl() : std::string();
}
void Gui::focusControl(std::string_view name) {
    if (GuiContext* gui = any()) gui->focusControl(name);
}
TextEditState* Gui::focusedTextEditor() {
    GuiContext* gui = any();
    // Null when there is no context, so callers must test the pointer before use.
    return gui ? gui->focusedEditor() : nullptr;
}

const GuiSkin& Gui::skin() {
    return skinOf(GuiContext::current());
}
void Gui::setSkin(const GuiSkin& skin) {
    if (GuiContext* gui = any()) gui->setSkin(skin);
}

const GuiStyle& Gui::style(std::string_view name) {
    // Static, because a reference taken from it is returned and must outlive this call.
    static const StyleSheet empty;
    GuiContext* gui = any();
    return gui ? gui->styles().get(name) : empty.get(name);
}

GuiStyle* Gui::mutableStyle(std::string_view name) {
    GuiContext* gui = any();
    // Unlike `style`, this can return null, because there is no shared fallback that a caller
    // could be allowed to change.
    return gui ? gui->styles().find(name) : nullptr;
}

const Texture* Gui::icon(std::string_view name) {
    GuiContext* gui = any();
    return gui ? gui->icons().get(name) : nullptr;
}

std::shared_ptr<Texture> Gui::sharedIcon(std::string_view name) {
    GuiContext* gui = any();
    // Gives the caller a share in the texture's ownership, while `icon` returns a plain pointer
    // that keeps nothing alive.
    return gui ? gui->icons().share(name) : nullptr;
}

} // namespace platform
