/*
 * Runs an immediate-mode GUI pass: beginPass() reads the pointer and resets the pass state,
 * control() gives each control an id and tests the pointer, and endPass() settles the hot and
 * keyboard controls. Hit testing lags by one pass, because the shapes gathered while drawing are
 * searched by the next beginPass(). Drawing goes into one list for the screen and one per window,
 * which render() hands over back to front.
 */
#include "platform/gui/GuiContext.h"

#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gui/FontBank.h"
#include "platform/gui/GuiRenderer.h"
#include "platform/gui/TextLayout.h"
#include "platform/input/Input.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#ifndef ATLAS_GUI_DATA_DIR
#define ATLAS_GUI_DATA_DIR "data/gui"
#endif

namespace platform {
namespace {

GuiContext*& currentContext() {
    static GuiContext* context = nullptr;
    return context;
}

std::vector<GuiContext*>& liveContexts() {
    static std::vector<GuiContext*> contexts;
    return contexts;
}

} // namespace

GuiContext::GuiContext(Options options) : options_(std::move(options)), fonts_(FontBank::shared()) {
    const std::string dir =
        options_.assetDirectory.empty() ? defaultAssetDirectory() : options_.assetDirectory;
    styles_ = StyleSheet::load(dir + "/styles.txt");
    skin_ = GuiSkin::fromSheet(styles_);
    icons_ = IconSet::load(dir + "/icons.txt");
    recorder_.setEnabled(options_.recording);
    painter_ = std::make_unique<GuiPainter>(fonts_);
    renderer_ = std::make_unique<GuiRenderer>();
    screenList_ = std::make_unique<ImDrawList>(&fonts_.drawListData());
    liveContexts().push_back(this);
    makeCurrent();
}

// A current context is succeeded by the youngest one left: with A, B and C made in that order,
// destroying a current C makes B current, while destroying B leaves C.
GuiContext::~GuiContext() {
    auto& live = liveContexts();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (currentContext() == this) currentContext() = live.empty() ? nullptr : live.back();
}

GuiContext* GuiContext::current() {
    return currentContext();
}
void GuiContext::makeCurrent() {
    currentContext() = this;
}

std::string GuiContext::defaultAssetDirectory() {
    if (const char* env = std::getenv("ATLAS_GUI_DATA"); env && *env) return env;
    return ATLAS_GUI_DATA_DIR;
}

// Input counts y from the bottom, so screenHeight_ must be set first: at height 600 a mouse y of
// 590 becomes 10. When both edges fall in one frame, a button still held means the release came
// before the press.
void GuiContext::readPointer() {
    const glm::vec2 m = Input::mousePosition();
    pointer_ = PointerPass{};
    pointer_.screen = {m.x, static_cast<float>(screenHeight_) - m.y};
    pointer_.down = Input::mouseButtonDown(0);
    pointer_.up = Input::mouseButtonUp(0);
    pointer_.held = Input::mouseButton(0);
    pointer_.upFirst = pointer_.down && pointer_.up && pointer_.held;
    pointer_.wheel = Input::mouseWheel();
}

// The size is stored before readPointer() flips y with it, and the hovered window is found before
// the searches that take it. A hot control whose release arrives now stays hot, so that it can
// still react.
void GuiContext::beginPass(int screenWidth, int screenHeight) {
    if (inPass_) endPass();
    inPass_ = true;
    ++passCount_;
    screenWidth_ = std::max(screenWidth, 0);
    screenHeight_ = std::max(screenHeight, 0);
    readPointer();
    hoveredWindow_ = windows_.windowAt(pointer_.screen);
    pointerTarget_ = hits_.topmostAt(pointer_.screen, hoveredWindow_);
    wheelTargetY_ = scrollHits_.topmostAt(pointer_.screen, hoveredWindow_, HitList::ScrollsY);
    wheelTargetX_ = scrollHits_.topmostAt(pointer_.screen, hoveredWindow_, HitList::ScrollsX);
    if (pointer_.down) {
        focusedWindow_ = hoveredWindow_;
        if (hoveredWindow_ != kNoWindow) windows_.bringToFront(hoveredWindow_);
    }
    // A button let go while no pass ran (or outside every control) frees the pointer.
    if (hot_ != 0 && !pointer_.held && !pointer_.up) hot_ = 0;
    resetPassState();
    recorder_.beginPass(FrameClock::frameCount());
}

void GuiContext::resetPassState() {
    ids_.beginPass();
    hotSeen_ = false;
    keyboardClaimed_ = false;
    transform_ = GuiTransform{};
    color_ = Color(1.0f);
    enabled_ = true;
    changed_ = false;
    tooltip_.clear();
    nextName_.clear();
    dragged_.clear();
    window_ = kNoWindow;
    clips_.reset();
    openScopes_.clear();
    listsUsed_.clear();
    // Needs listsUsed_ emptied first, since that makes listFor() wipe the screen list.
    list_ = listFor(kNoWindow);
}

ImDrawList* GuiContext::listFor(int window) {
    ImDrawList* list = nullptr;
    if (window == kNoWindow) {
        list = screenList_.get();
    } else {
        auto& slot = windowLists_[window];
        if (!slot) slot = std::make_unique<ImDrawList>(&fonts_.drawListData());
        list = slot.get();
    }
    // Lists are kept between passes and wiped at their first use in each; a later request in the
    // same pass gets its drawing intact. The wipe also empties the texture and clip stacks, so
    // both need a base entry again.
    if (std::find(listsUsed_.begin(), listsUsed_.end(), window) == listsUsed_.end()) {
        listsUsed_.push_back(window);
        list->_ResetForNewFrame();
        list->PushTextureID(const_cast<Texture*>(&fonts_.texture()));
        list->PushClipRectFullScreen();
    }
    return list;
}

void GuiContext::finishLists() {
    for (int w : listsUsed_) {
        ImDrawList* list = w == kNoWindow ? screenList_.get() : windowLists_[w].get();
        list->_PopUnusedDrawCmd();
    }
}

// The summary is filled after the hot and keyboard controls are settled, so it records what the
// pass left behind.
void GuiContext::endPass() {
    if (!inPass_) return;
    if (clips_.depth() > 1) Log::warning("GUI: a group or scroll view was left open at the end of the pass");
    // The control holding the pointer was not drawn, or the button came up elsewhere.
    if (hot_ != 0 && (!hotSeen_ || pointer_.up)) hot_ = 0;
    // A press anywhere but on a text control ends the editing.
    if (pointer_.down && !keyboardClaimed_) setKeyboardControl(0);
    finishLists();
    windows_.endPass();
    hits_.endPass();
    scrollHits_.endPass();
    GuiPassRecord summary;
    summary.windowOrder = windows_.drawnFrontToBack();
    summary.hotControl = hot_;
    summary.keyboardControl = keyboard_;
    summary.focusedWindow = focusedWindow_;
    summary.tooltip = tooltip_;
    summary.focusedControlName = nameOfFocusedControl();
    recorder_.endPass(std::move(summary));
    TextLayout::endPass();
    inPass_ = false;
}

// The window order starts at the front, so it is walked in reverse: 3, 1 gives the screen list,
// then 1, then 3. The context keeps ownership of the lists.
std::vector<ImDrawList*> GuiContext::drawLists() const {
    std::vector<ImDrawList*> out{screenList_.get()};
    auto order = windows_.drawnFrontToBack();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto found = windowLists_.find(*it);
        if (found != windowLists_.end()) out.push_back(found->second.get());
    }
    return out;
}

bool GuiContext::render() {
    if (inPass_) endPass();
    return renderer_->render(drawLists(), screenWidth_, screenHeight_);
}

void GuiContext::setTransform(const GuiTransform& t) {
    transform_ = t;
}

// Only id 0 drops the editor's owner. After a move to another control, focusedEditor() gives
// nullptr until setEditorOwner() is called with that id.
void GuiContext::setKeyboardControl(int id) {
    keyboard_ = id;
    if (id == 0) editorOwner_ = 0;
}

void GuiContext::focusWindow(int id) {
    focusedWindow_ = id;
    if (windows_.drawn(id)) windows_.bringToFront(id);
    setKeyboardControl(0);
}

std::string GuiContext::nameOfFocusedControl() const {
    return keyboard_ == 0 ? std::string() : ids_.nameOf(keyboard_);
}

// A name without an id yet waits, across passes if need be, until control() meets it.
void GuiContext::focusControl(std::string_view name) {
    if (int id = ids_.idNamed(name)) {
        setKeyboardControl(id);
        return;
    }
    pendingFocusName_ = std::string(name);
}

TextEditState* GuiContext::focusedEditor() {
    return keyboard_ != 0 && editorOwner_ == keyboard_ ? &editor_ : nullptr;
}

glm::vec2 GuiContext::pointerInGui() const {
    if (!transform_.invertible()) return glm::vec2(std::numeric_limits<float>::quiet_NaN());
    return inverseTransform().apply(pointer_.screen);
}

// The inverse is kept with the matrix it belongs to. inverseValid_ covers the first call, when
// inverseOf_ may already equal transform_ although nothing was worked out.
const GuiTransform& GuiContext::inverseTransform() const {
    if (!inverseValid_ || !(inverseOf_ == transform_)) {
        inverse_ = transform_.inverse();
        inverseOf_ = transform_;
        inverseValid_ = true;
    }
    return inverse_;
}

HitShape GuiContext::shapeOf(const GuiRect& placed) const {
    // A collapsed matrix shows nothing, so nothing of it can be hit.
    if (!transform_.invertible()) return {{}, {}, {}};
    // The inverse is stored beside the rectangles, so the next pass can test a screen point
    // against a turned control after the matrix has changed.
    return {placed, clips_.top().clip, inverseTransform()};
}

// The id is taken before any test, so disabled or clipped controls use one too and later ids do
// not shift. A waiting name serves this one control only.
ControlFrame GuiContext::control(GuiControlKind kind, const GuiRect& rect, bool interactive,
                                 const GuiContent* content) {
    ControlFrame f;
    f.id = ids_.next(window_, static_cast<int>(kind), nextName_);
    if (!nextName_.empty() && nextName_ == pendingFocusName_) {
        setKeyboardControl(f.id);
        pendingFocusName_.clear();
    }
    nextName_.clear();
    f.placed = clips_.toGui(rect);
    const glm::vec2 p = pointerInGui();
    f.inside = hoveredWindow_ == window_ && clips_.top().clip.contains(p) && f.placed.contains(p);
    // The target comes from the previous pass: if buttons 5 and 7 overlap and 7 was on top, only 7
    // can be hovered. A target of 0 lets a new control react before its shape is known.
    f.hovered = f.inside && enabled_ && (pointerTarget_ == 0 || pointerTarget_ == f.id) &&
                (hot_ == 0 || hot_ == f.id);
    if (interactive && enabled_) hits_.add(f.id, window_, shapeOf(f.placed));
    // Tests inside, not hovered, so disabled controls offer tooltips too; the last one drawn wins.
    if (f.inside && content && !content->tooltip.empty()) tooltip_ = content->tooltip;
    if (hot_ == f.id) hotSeen_ = true;
    return f;
}

// The area is not added to hits_, so it cannot become the target and block a control. The waiting
// name is dropped, or the next control would get it.
ControlFrame GuiContext::dragArea(const GuiRect& rect) {
    ControlFrame f;
    f.id = ids_.next(window_, static_cast<int>(GuiControlKind::DragWindow), {});
    nextName_.clear();
    f.placed = clips_.toGui(rect);
    const glm::vec2 p = pointerInGui();
    f.inside = hoveredWindow_ == window_ && clips_.top().clip.contains(p) && f.placed.contains(p);
    // Below every control of the window: only where the previous pass found none.
    f.hovered = f.inside && enabled_ && pointerTarget_ == 0 && (hot_ == 0 || hot_ == f.id);
    if (hot_ == f.id) hotSeen_ = true;
    return f;
}

bool GuiContext::takePress(const ControlFrame& f) {
    if (!pointer_.down || pointer_.downTaken || !f.hovered || hot_ != 0) return false;
    pointer_.downTaken = true;
    hot_ = f.id;
    // control() ran before hot_ was set, so without this endPass() would let the pointer go.
    hotSeen_ = true;
    return true;
}

void GuiContext::noteHotSeen(int id) {
    if (hot_ == id) hotSeen_ = true;
}

Color GuiContext::drawTint() const {
    return enabled_ ? color_ : color_ * Color(1.0f, 1.0f, 1.0f, 0.5f);
}

// The state is handed over on each call, because matrix, clip, colour and list can change between
// controls.
GuiPainter& GuiContext::painter() {
    painter_->setState({list_, transform_, clips_.top().clip, drawTint()});
    return *painter_;
}

// Callers must expect nullptr while recording is off. The tint leaves out the fading of disabled
// controls, which r.enabled tells instead.
GuiRecord* GuiContext::record(GuiControlKind kind, const ControlFrame& f, const GuiRect& rect,
                              const GuiStyle* style, const GuiContent* content) {
    if (!recorder_.enabled()) return nullptr;
    GuiRecord r;
    r.kind = kind;
    r.windowId = window_;
    r.controlId = f.id;
    r.name = ids_.nameOf(f.id);
    if (content) {
        r.caption = content->text;
        r.image = content->image ? content->image->name : std::string();
        r.tooltip = content->tooltip;
    }
    if (style) r.style = style->name;
    r.rect = rect;
    r.placed = f.placed;
    r.corners = transform_.corners(f.placed);
    r.screen = transform_.bounds(f.placed);
    r.clip = transform_.bounds(clips_.top().clip);
    r.tint = color_;
    r.enabled = enabled_;
    r.rotation = transform_.rotationDegrees();
    return recorder_.add(std::move(r));
}

// Matrix, colour and enabled carry on into the window, while open scopes start afresh. The scope
// returned must go to leaveWindow() to bring back the caller's state.
GuiContext::WindowScope GuiContext::enterWindow(int id, const GuiRect& placed) {
    WindowScope scope{
        window_, list_,   clips_.takeFrames(), std::move(openScopes_), windowOrigin_, transform_,
        color_,  enabled_};
    windowOrigin_ = placed.position();
    openScopes_.clear();
    HitShape shape = shapeOf(placed);
    // Replaces the clip from shapeOf(), so an enclosing group does not cut the window's hit area.
    shape.clip = {-1.0e7f, -1.0e7f, 2.0e7f, 2.0e7f};
    windows_.declare(id, shape);
    window_ = id;
    list_ = listFor(id);
    clips_.push(placed, placed.position());
    return scope;
}

void GuiContext::leaveWindow(WindowScope scope) {
    // The base frame and the window's own make 2, so more means a begin without its end.
    if (clips_.depth() > 2)
        Log::warning("GUI: a group or scroll view was left open in window " + std::to_string(window_));
    window_ = scope.window;
    list_ = scope.list;
    clips_.restoreFrames(std::move(scope.frames));
    openScopes_ = std::move(scope.scopes);
    windowOrigin_ = scope.origin;
    transform_ = scope.transform;
    color_ = scope.color;
    enabled_ = scope.enabled;
}

std::optional<glm::vec2> GuiContext::draggedWindowPosition(int id) const {
    auto it = dragged_.find(id);
    if (it == dragged_.end()) return std::nullopt;
    return it->second;
}

} // namespace platform
