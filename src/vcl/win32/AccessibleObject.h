// The IAccessible a form or control of the library hands a screen reader for its client area:
// written out by hand, as Active Accessibility's COM interface is small and the library needs no
// framework for one object. A form answers for itself and lists its controls, each of which
// answers for itself.
#pragma once

#include "AccessibleFacts.h"

#include <ole2.h>
#include <oleacc.h>
#include <windows.h>

namespace vcl::win32 {

class GraphicControl;

class AccessibleObject final : public IAccessible, public IOleWindow {
public:
    // A new object for `window`, with one reference, which the caller releases.
    explicit AccessibleObject(HWND window);
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: screen readers call IAccessible directly; nothing is offered by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT id) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* id) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT id, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override;

    // IOleWindow: the window the object stands for, which WindowFromAccessibleObject asks.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;

private:
    ~AccessibleObject();

    // Calls `own` with the facts of the element `id` names when this object answers for it (with
    // the control, for a simple child; null for the window itself), or `forward` with the object
    // of a child that answers for itself and the id that names that object itself.
    template <class Own, class Forward>
    HRESULT Ask(const VARIANT& id, Own own, Forward forward);
    // What `id` names: its facts (with the control, for a simple child), or the object of a
    // child that answers for itself, which the caller releases; an error when it names nothing.
    HRESULT Resolve(const VARIANT& id, Facts& facts, const GraphicControl*& simple,
                    IAccessible*& object);
    // The system's account of the window, for what the system knows as well as the library.
    IAccessible* Standard();

    LONG references_ = 1;
    HWND window_;
    IAccessible* standard_ = nullptr;
};

// The object for a window's client area as screen readers reach it: the library's own for its
// forms and controls, else the system's.
IAccessible* AccessibleOf(HWND window);

} // namespace vcl::win32
