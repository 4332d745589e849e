// The calls into the page's half, each a few lines of JavaScript run in place.
#include "Page.h"

#include <cstdlib>
#include <emscripten.h>
#include <memory>

// clang-format off
EM_JS(void, vclMakeForm, (int id), { VclPage.form(id); });
// Texts cross as addresses of zero-ended UTF-8, and UTF8ToString makes a JavaScript string of them
// during the call, so the caller's buffer need not outlive it.
EM_JS(void, vclMakeControl, (int id, int parent, const char* kind), {
    VclPage.control(id, parent, UTF8ToString(kind)); });
EM_JS(void, vclDestroy, (int id), { VclPage.destroy(id); });
EM_JS(void, vclBounds, (int id, int l, int t, int w, int h), { VclPage.bounds(id, l, t, w, h); });
// Addresses count bytes while HEAP32 counts four-byte cells, hence the shift by two: address 1024
// is cell 256. Both places are written before the call returns.
EM_JS(void, vclWindowPlace, (int id, int* l, int* t), {
    const at = VclPage.windowPlace(id); HEAP32[l >> 2] = at[0]; HEAP32[t >> 2] = at[1]; });
// A bool arrives in JavaScript as the number 0 or 1; the double negation makes a true boolean of
// it. The calls below do the same with their flags.
EM_JS(void, vclVisible, (int id, int v), { VclPage.visible(id, !!v); });
EM_JS(void, vclEnabled, (int id, int v), { VclPage.enabled(id, !!v); });
// The answer goes back as a plain 1 or 0, which the C++ side compares with 0.
EM_JS(int, vclIsEnabled, (int id), { return VclPage.isEnabled(id) ? 1 : 0; });
EM_JS(void, vclFont, (int id, const char* face, int size, int b, int i, int u, int s), {
    VclPage.font(id, UTF8ToString(face), size, !!b, !!i, !!u, !!s); });
EM_JS(void, vclColors, (int id, int background, int text), { VclPage.colors(id, background, text); });
EM_JS(void, vclName, (int id, const char* name), { VclPage.name(id, UTF8ToString(name)); });
EM_JS(void, vclDescription, (int id, const char* text), {
    VclPage.description(id, UTF8ToString(text)); });
// The text comes back as the address of a copy made for the caller, who must free it. Taken does
// that for each of the calls that return char*.
EM_JS(char*, vclAttribute, (int id, const char* name), {
    return VclPage.string(VclPage.attribute(id, UTF8ToString(name))); });
EM_JS(void, vclTabStop, (int id, int stop), { VclPage.tabStop(id, !!stop); });
EM_JS(int, vclCanFocus, (int id), { return VclPage.canFocus(id) ? 1 : 0; });
EM_JS(int, vclFocused, (int id), { return VclPage.focused(id) ? 1 : 0; });
EM_JS(void, vclFocus, (int id, int byKeyboard), { VclPage.focus(id, !!byKeyboard); });
EM_JS(void, vclText, (int id, const char* text), { VclPage.text(id, UTF8ToString(text)); });
EM_JS(char*, vclValue, (int id), { return VclPage.string(VclPage.value(id)); });
EM_JS(void, vclReadOnly, (int id, int v), { VclPage.readOnly(id, !!v); });
EM_JS(int, vclIsReadOnly, (int id), { return VclPage.isReadOnly(id) ? 1 : 0; });
EM_JS(char*, vclSelected, (int id), { return VclPage.string(VclPage.selected(id)); });
EM_JS(void, vclSelectAll, (int id), { VclPage.selectAll(id); });
EM_JS(void, vclIsDefault, (int id, int v), { VclPage.isDefault(id, !!v); });
// The caller provides room for two ints at out: the width goes into the first and the height into
// the second.
EM_JS(void, vclMeasure, (const char* face, int size, int bold, const char* text, int* out), {
    const m = VclPage.measure(UTF8ToString(face), size, !!bold, UTF8ToString(text));
    HEAP32[out >> 2] = m[0]; HEAP32[(out >> 2) + 1] = m[1]; });
// The slice is a copy, so the page may keep it after the caller's pixels are gone. Its length is
// four bytes a pixel: a picture of 2 by 3 takes 24 bytes.
EM_JS(void, vclPicture, (int id, const unsigned char* rgba, int w, int h), {
    VclPage.picture(id, HEAPU8.slice(rgba, rgba + w * h * 4), w, h); });
// The count is of ints, not bytes, as the subarray is cut in cells. It is only a view of the
// program's memory, so Array.from copies it into an array the page can keep.
EM_JS(void, vclBevel, (int id, const int* lines, int count), {
    VclPage.bevel(id, Array.from(HEAP32.subarray(lines >> 2, (lines >> 2) + count))); });
EM_JS(void, vclCaption, (int id, const char* text), { VclPage.caption(id, UTF8ToString(text)); });
EM_JS(void, vclFrame, (int id, const char* kind, int main), {
    VclPage.frame(id, UTF8ToString(kind), !!main); });
EM_JS(void, vclCentre, (int id), { VclPage.centre(id); });
EM_JS(void, vclShow, (int id), { VclPage.show(id); });
EM_JS(void, vclHide, (int id), { VclPage.hide(id); });
EM_JS(int, vclIsShown, (int id), { return VclPage.isShown(id) ? 1 : 0; });
EM_JS(void, vclRaise, (int id), { VclPage.raise(id); });
EM_JS(void, vclActivate, (int id), { VclPage.activate(id); });
EM_JS(int, vclIsActive, (int id), { return VclPage.isActive(id) ? 1 : 0; });
EM_JS(void, vclModal, (int id, int modal), { VclPage.modal(id, !!modal); });
// The numbers are copied out of the program's memory as for the bevel; an empty order gives an
// empty array.
EM_JS(void, vclTabOrder, (int id, const int* ids, int count), {
    VclPage.tabOrder(id, Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count))); });
EM_JS(int, vclFocusedIn, (int id), { return VclPage.focusedIn(id); });
EM_JS(void, vclStartTimer, (int id, int ms), { VclPage.startTimer(id, ms); });
EM_JS(void, vclStopTimer, (int id), { VclPage.stopTimer(id); });
EM_JS(void, vclBox, (int id, const char* caption, const char* text), {
    VclPage.box(id, UTF8ToString(caption), UTF8ToString(text)); });
EM_JS(void, vclKeyLeft, (int id, int key, int flags), { VclPage.keyLeft(id, key, flags); });
EM_JS(int, vclPageHidden, (), { return VclPage.hidden() ? 1 : 0; });
EM_JS(void, vclTitle, (const char* text), { VclPage.title(UTF8ToString(text)); });
// The pixels are copied as for a picture, four bytes each.
EM_JS(void, vclIcon, (const unsigned char* rgba, int w, int h), {
    VclPage.icon(HEAPU8.slice(rgba, rgba + w * h * 4), w, h); });
EM_JS(char*, vclPath, (), { return VclPage.string(VclPage.path()); });
EM_JS(char*, vclLower, (const char* text), {
    return VclPage.string(VclPage.lower(UTF8ToString(text))); });
EM_JS(void, vclEnded, (const char* title, int failed), { VclPage.ended(UTF8ToString(title), !!failed); });
// clang-format on

namespace vcl::web::page {

namespace {

// Takes over a text the page allocated.
std::string Taken(char* text) {
    // The owner frees the page's allocation on every way out, even if building the string throws.
    // The text ends at its first zero byte, and a null gives an empty string.
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

int NewId() {
    static int last = 0;
    // The first number is 1, which leaves 0 free to mean no window. Forms, controls, timers and
    // error boxes all draw from this one count, so an event's target cannot mean two of them, and
    // a late event for something destroyed does not reach a newer one.
    return ++last;
}

void MakeForm(int id) {
    vclMakeForm(id);
}
// The parent is the number of the window, not of a control between, and kind names the sort of
// element, such as "edit" or "bevel".
void MakeControl(int id, int parent, const char* kind) {
    vclMakeControl(id, parent, kind);
}
// Elements call this from their destructor, after leaving the table of elements; the error box
// calls it when its loop ends.
void Destroy(int id) {
    vclDestroy(id);
}
void SetBounds(int id, int left, int top, int width, int height) {
    vclBounds(id, left, top, width, height);
}
void WindowPlace(int id, int& left, int& top) {
    // The references are handed over as addresses, and whatever the caller had in them is
    // overwritten.
    vclWindowPlace(id, &left, &top);
}
void SetVisible(int id, bool visible) {
    vclVisible(id, visible);
}
void SetEnabled(int id, bool enabled) {
    vclEnabled(id, enabled);
}
bool Enabled(int id) {
    return vclIsEnabled(id) != 0;
}
void SetFont(int id, const std::string& face, int size, bool bold, bool italic, bool underline,
             bool strikeOut) {
    // The pointer from c_str holds only while the string lives unchanged, which is enough because
    // the call returns after the page has read it. A zero byte inside a text would end it early.
    vclFont(id, face.c_str(), size, bold, italic, underline, strikeOut);
}
void SetColors(int id, int background, int text) {
    vclColors(id, background, text);
}
void SetName(int id, const std::string& name) {
    vclName(id, name.c_str());
}
void SetDescription(int id, const std::string& description) {
    // The latest call stands. A shown window relies on this: its own description is set first, and
    // then replaced by the one its form speaks.
    vclDescription(id, description.c_str());
}
std::string Attribute(int id, const char* name) {
    return Taken(vclAttribute(id, name));
}
void SetTabStop(int id, bool stop) {
    vclTabStop(id, stop);
}
bool CanFocus(int id) {
    return vclCanFocus(id) != 0;
}
bool Focused(int id) {
    return vclFocused(id) != 0;
}
void Focus(int id, bool byKeyboard) {
    vclFocus(id, byKeyboard);
}
void SetText(int id, const std::string& text) {
    vclText(id, text.c_str());
}
std::string Value(int id) {
    return Taken(vclValue(id));
}
void SetReadOnly(int id, bool readOnly) {
    vclReadOnly(id, readOnly);
}
bool ReadOnly(int id) {
    return vclIsReadOnly(id) != 0;
}
std::string Selected(int id) {
    return Taken(vclSelected(id));
}
void SelectAll(int id) {
    vclSelectAll(id);
}
void SetDefault(int id, bool isDefault) {
    vclIsDefault(id, isDefault);
}
Size Measure(const std::string& face, int size, bool bold, const std::string& text) {
    // The page writes into this array before the call returns, so it can live on the stack.
    int out[2] = {0, 0};
    vclMeasure(face.c_str(), size, bold, text.c_str(), out);
    return {out[0], out[1]};
}
void SetPicture(int id, const unsigned char* rgba, int width, int height) {
    // The size must match the buffer, as the number of bytes read is worked out from it alone.
    vclPicture(id, rgba, width, height);
}
void SetBevel(int id, const std::vector<int>& lines) {
    // The size passed is that of the flat list: three bevel lines of five numbers give 15.
    vclBevel(id, lines.data(), static_cast<int>(lines.size()));
}
void SetCaption(int id, const std::string& caption) {
    vclCaption(id, caption.c_str());
}
void SetFrame(int id, const char* kind, bool main) {
    // The form's peer passes main as true for the normal and fixed frames, and as false for a
    // dialog or no frame.
    vclFrame(id, kind, main);
}
void Centre(int id) {
    vclCentre(id);
}
void Show(int id) {
    vclShow(id);
}
void Hide(int id) {
    vclHide(id);
}
bool IsShown(int id) {
    return vclIsShown(id) != 0;
}
void Raise(int id) {
    vclRaise(id);
}
void Activate(int id) {
    vclActivate(id);
}
bool IsActive(int id) {
    return vclIsActive(id) != 0;
}
void SetModal(int id, bool modal) {
    vclModal(id, modal);
}
void SetTabOrder(int id, const std::vector<int>& order) {
    // Only numbers cross over, never pointers to peers, so the page cannot hold on to a control
    // that has gone.
    vclTabOrder(id, order.data(), static_cast<int>(order.size()));
}
int FocusedIn(int id) {
    // The number is turned back into a peer by Element::Of, which gives null for one it does not
    // know.
    return vclFocusedIn(id);
}
void StartTimer(int id, int milliseconds) {
    // A tick comes back as an event with this number as its target, and the event loop finds the
    // timer by it. A tick already queued when its timer is destroyed finds no entry and is
    // dropped.
    vclStartTimer(id, milliseconds);
}
void StopTimer(int id) {
    vclStopTimer(id);
}
void ShowBox(int id, const std::string& caption, const std::string& text) {
    // The box has no peer among the elements: its loop is found by this number in a table of its
    // own when the page reports the box closed or done.
    vclBox(id, caption.c_str(), text.c_str());
}
void KeyLeft(int id, int key, int flags) {
    // Called when the form has left a key alone. Target, key and flags go back just as the page's
    // event brought them, so that it can carry out its own action.
    vclKeyLeft(id, key, flags);
}
bool PageHidden() {
    // This speaks of the whole page; a window counts as on screen only if it is shown and the page
    // is not hidden.
    return vclPageHidden() != 0;
}
void SetTitle(const std::string& title) {
    vclTitle(title.c_str());
}
void SetIcon(const unsigned char* rgba, int width, int height) {
    vclIcon(rgba, width, height);
}
std::string Path() {
    return Taken(vclPath());
}
std::string Lower(const std::string& text) {
    // The page does the lowering: the text goes over as UTF-8, and the result comes back as an
    // allocated copy that Taken frees.
    return Taken(vclLower(text.c_str()));
}
void Ended(const std::string& title, bool failed) {
    vclEnded(title.c_str(), failed);
}

} // namespace vcl::web::page
