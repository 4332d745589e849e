// The calls the widget set makes into the page's half (page.js): each element is known on both
// sides by a number.
#pragma once

#include <string>
#include <vector>

namespace vcl::web::page {

int NewId();

void MakeForm(int id);
// `kind`: "button", "edit", "label", "image" or "bevel".
void MakeControl(int id, int parent, const char* kind);
void Destroy(int id);

void SetBounds(int id, int left, int top, int width, int height);
// The place of a window on the page.
void WindowPlace(int id, int& left, int& top);
void SetVisible(int id, bool visible);
void SetEnabled(int id, bool enabled);
bool Enabled(int id);
void SetFont(int id, const std::string& face, int size, bool bold, bool italic, bool underline,
             bool strikeOut);
// `background` -1: none of its own.
void SetColors(int id, int background, int text);
void SetName(int id, const std::string& name);
void SetDescription(int id, const std::string& description);
std::string Attribute(int id, const char* name);

void SetTabStop(int id, bool stop);
bool CanFocus(int id);
bool Focused(int id);
void Focus(int id, bool byKeyboard);

void SetText(int id, const std::string& text);
std::string Value(int id);
void SetReadOnly(int id, bool readOnly);
bool ReadOnly(int id);
std::string Selected(int id);
void SelectAll(int id);
void SetDefault(int id, bool isDefault);

struct Size {
    int width = 0;
    int height = 0;
};
Size Measure(const std::string& face, int size, bool bold, const std::string& text);

// Pixels as red, green, blue and alpha, rows top first.
void SetPicture(int id, const unsigned char* rgba, int width, int height);
// Five numbers a line: left, top, width, height, colour.
void SetBevel(int id, const std::vector<int>& lines);

void SetCaption(int id, const std::string& caption);
// `kind`: "normal", "fixed", "dialog" or "none".
void SetFrame(int id, const char* kind, bool main);
void Centre(int id);
void Show(int id);
void Hide(int id);
bool IsShown(int id);
void Raise(int id);
void Activate(int id);
bool IsActive(int id);
void SetModal(int id, bool modal);
void SetTabOrder(int id, const std::vector<int>& order);
// The control that has, or last had, the focus in the window; 0 for none.
int FocusedIn(int id);

void StartTimer(int id, int milliseconds);
void StopTimer(int id);

void ShowBox(int id, const std::string& caption, const std::string& text);

// The program left a key the page held back for it: the page carries out its own action for it
// (`key` and `flags` as the page reported them).
void KeyLeft(int id, int key, int flags);

bool PageHidden();
void SetTitle(const std::string& title);
void SetIcon(const unsigned char* rgba, int width, int height);
std::string Path();
std::string Lower(const std::string& text);
void Ended(const std::string& title, bool failed);

} // namespace vcl::web::page
