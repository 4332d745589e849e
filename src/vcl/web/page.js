// The page's half of the browser widget set: the elements behind the peers, and the one queue
// through which everything the page reports reaches the program's innermost event loop.
//
// Nothing here calls into the program. Handlers queue an event; the loop that is waiting in
// WaitForEvent (Loops.cpp) takes it and hands it to the core, which decides what a key means.
// The browser cannot wait for that word, so the page holds back its own action for a key it
// hands on, and carries it out when the program leaves the key (keyLeft).
var VclPage = (function () {
  'use strict';

  // Kinds of event, as Loops.cpp numbers them.
  const CLICK = 1, KEY = 2, CLOSE = 3, ACTIVATE = 4, TICK = 5, SIGHT = 6, BOX_DONE = 7, WAKE = 8,
    FOCUS = 9;
  // Keys and the keys held with them, as Loops.cpp numbers them.
  const KEYS = { Enter: 1, NumpadEnter: 1, Escape: 2, ArrowLeft: 3, ArrowRight: 4, ArrowUp: 5,
                 ArrowDown: 6, Tab: 7 };
  const LEFT = 3, RIGHT = 4, UP = 5, DOWN = 6;
  const SHIFT = 1, REPEAT = 2, CONTROL = 4, ALT = 8, META = 16;
  const TITLE_HEIGHT = 18, BORDER = 3;

  const queue = [];
  let wake = null;
  const pendingTicks = new Set();
  const elements = new Map();
  const windows = [];
  const modals = [];
  let active = null;
  let zTop = 10;
  let root = null;

  function post(event) {
    queue.push(event);
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }

  async function next() {
    while (queue.length === 0) {
      await new Promise((resolve) => { wake = resolve; });
    }
    const event = queue.shift();
    if (event.kind === TICK) {
      pendingTicks.delete(event.target);
    }
    return event;
  }

  function place() {
    if (!root) {
      root = document.querySelector('main') || document.body;
    }
    return root;
  }

  function idOf(element) {
    for (let e = element; e; e = e.parentElement) {
      if (e.vclId !== undefined) {
        return e.vclId;
      }
    }
    return 0;
  }

  function windowOf(element) {
    for (let e = element; e; e = e.parentElement) {
      if (e.classList && e.classList.contains('vcl-window')) {
        return e;
      }
    }
    return null;
  }

  function css(colour) {
    return '#' + (colour >>> 0).toString(16).padStart(6, '0');
  }

  // The elements Tab stops at inside a window, in the order of the page.
  function stops(win) {
    return Array.from(win.client.querySelectorAll('button, input')).filter(
      (e) => e.tabIndex >= 0 && !e.disabled && e.offsetParent !== null);
  }

  // Every key the program knows goes to it, from the element it was pressed on. With Control,
  // Alt or Meta a key keeps the browser's action, which belongs to the browser and the desktop
  // and cannot be carried out later; any other is held back until the program has had it.
  function onKeyDown(win, event) {
    if (win.classList.contains('vcl-box')) {
      onBoxKey(win, event);
      return;
    }
    const key = KEYS[event.code] || KEYS[event.key];
    if (!key) {
      return;
    }
    const flags = (event.shiftKey ? SHIFT : 0) | (event.repeat ? REPEAT : 0) |
      (event.ctrlKey ? CONTROL : 0) | (event.altKey ? ALT : 0) | (event.metaKey ? META : 0);
    if (!(flags & (CONTROL | ALT | META))) {
      event.preventDefault();
    }
    post({ kind: KEY, target: idOf(event.target), a: key, b: flags });
  }

  // The error box is the page's own: Enter and Escape are its OK, and Tab stays on its button.
  function onBoxKey(win, event) {
    if (event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      post({ kind: BOX_DONE, target: win.vclId, a: 0, b: 0 });
    } else if (event.key === 'Tab') {
      event.preventDefault();
    }
  }

  // An arrow key's own action in a text field: the caret moves, or with Shift the selection
  // grows or shrinks from its anchor.
  function moveCaret(input, key, shift) {
    const start = input.selectionStart, end = input.selectionEnd;
    const backward = input.selectionDirection === 'backward';
    const anchor = backward ? end : start;
    const moving = backward ? start : end;
    const length = input.value.length;
    let to;
    if (key === UP) {
      to = 0;
    } else if (key === DOWN) {
      to = length;
    } else if (shift || start === end) {
      to = Math.min(Math.max(moving + (key === LEFT ? -1 : 1), 0), length);
    } else {
      // A selection collapses to its own end on that side.
      to = key === LEFT ? start : end;
    }
    if (shift) {
      input.setSelectionRange(Math.min(anchor, to), Math.max(anchor, to),
                              to < anchor ? 'backward' : 'forward');
    } else {
      input.setSelectionRange(to, to);
    }
  }

  function makeWindow(id) {
    const win = document.createElement('div');
    win.className = 'vcl-window';
    win.vclId = id;
    win.hidden = true;
    win.tabIndex = -1;
    const bar = document.createElement('div');
    bar.className = 'vcl-title';
    bar.id = 'vcl-title-' + id;
    bar.setAttribute('role', 'heading');
    bar.setAttribute('aria-level', '2');
    const close = document.createElement('button');
    close.className = 'vcl-close';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Close');
    close.addEventListener('click', () => post({ kind: CLOSE, target: id, a: 0, b: 0 }));
    const caption = document.createElement('span');
    bar.append(caption, close);
    const client = document.createElement('div');
    client.className = 'vcl-client';
    // Labels, pictures and bevels lie under the controls, in the order made.
    const paint = document.createElement('div');
    paint.className = 'vcl-paint';
    const controls = document.createElement('div');
    controls.className = 'vcl-controls';
    client.append(paint, controls);
    win.append(bar, client);
    win.setAttribute('aria-labelledby', bar.id);
    win.bar = bar;
    win.caption = caption;
    win.client = client;
    win.paint = paint;
    win.controls = controls;
    win.order = [];
    win.lastFocus = null;
    win.addEventListener('keydown', (event) => onKeyDown(win, event));
    win.addEventListener('focusin', (event) => {
      if (event.target !== win) {
        win.lastFocus = event.target;
      }
      if (active !== win) {
        activate(win);
      }
      post({ kind: FOCUS, target: id, a: 0, b: 0 });
    });
    win.addEventListener('focusout', () => post({ kind: FOCUS, target: id, a: 0, b: 0 }));
    win.addEventListener('mousedown', () => {
      if (active !== win) {
        activate(win);
      }
    });
    elements.set(id, win);
    windows.push(win);
    place().append(win);
    return win;
  }

  function activate(win) {
    if (win.hidden || win.inert) {
      return;
    }
    if (active) {
      active.classList.remove('vcl-active');
    }
    active = win;
    win.classList.add('vcl-active');
    win.style.zIndex = String(++zTop);
    if (!win.contains(document.activeElement) || document.activeElement === win) {
      const first = win.lastFocus && win.contains(win.lastFocus) && !win.lastFocus.disabled &&
        win.lastFocus.offsetParent !== null ? win.lastFocus : stops(win)[0];
      (first || win).focus({ preventScroll: true });
    }
    post({ kind: ACTIVATE, target: win.vclId, a: 0, b: 0 });
  }

  function refreshInert() {
    const top = modals.length > 0 ? modals[modals.length - 1] : null;
    for (const e of place().children) {
      e.inert = top !== null && e !== top;
    }
  }

  document.addEventListener('visibilitychange', () => {
    post({ kind: SIGHT, target: 0, a: document.hidden ? 0 : 1, b: 0 });
  });

  return {
    next: next,
    post: post,
    wake: () => post({ kind: WAKE, target: 0, a: 0, b: 0 }),
    hidden: () => document.hidden,

    form: function (id) { makeWindow(id); },

    control: function (id, parent, kind) {
      const win = elements.get(parent);
      let e;
      if (kind === 'button') {
        e = document.createElement('button');
        e.type = 'button';
        e.className = 'vcl-button';
        e.addEventListener('click', () => post({ kind: CLICK, target: id, a: 0, b: 0 }));
      } else if (kind === 'edit') {
        e = document.createElement('input');
        e.type = 'text';
        e.className = 'vcl-edit';
        e.spellcheck = false;
        e.autocomplete = 'off';
      } else if (kind === 'image') {
        e = document.createElement('canvas');
        e.className = 'vcl-image';
        e.width = 0;
        e.height = 0;
        e.setAttribute('aria-hidden', 'true');
      } else {
        e = document.createElement('div');
        e.className = 'vcl-' + kind;
      }
      e.vclId = id;
      e.vclKind = kind;
      elements.set(id, e);
      (kind === 'button' || kind === 'edit' ? win.controls : win.paint).append(e);
    },

    destroy: function (id) {
      const e = elements.get(id);
      if (!e) {
        return;
      }
      elements.delete(id);
      const at = windows.indexOf(e);
      if (at >= 0) {
        windows.splice(at, 1);
      }
      const modal = modals.indexOf(e);
      if (modal >= 0) {
        modals.splice(modal, 1);
        refreshInert();
      }
      if (active === e) {
        active = null;
      }
      e.remove();
    },

    bounds: function (id, left, top, width, height) {
      const e = elements.get(id);
      if (e.classList.contains('vcl-window')) {
        e.style.left = left + 'px';
        e.style.top = top + 'px';
        e.client.style.width = width + 'px';
        e.client.style.height = height + 'px';
        return;
      }
      e.style.left = left + 'px';
      e.style.top = top + 'px';
      e.style.width = width + 'px';
      e.style.height = height + 'px';
      if (e.vclKind === 'image') {
        e.vclWidth = width;
        e.vclHeight = height;
        if (e.vclPicture) {
          this.draw(e);
        }
      }
    },

    windowPlace: function (id) {
      const e = elements.get(id);
      return [parseInt(e.style.left || '0', 10), parseInt(e.style.top || '0', 10)];
    },

    visible: function (id, visible) { elements.get(id).hidden = !visible; },
    enabled: function (id, enabled) {
      const e = elements.get(id);
      if ('disabled' in e) {
        e.disabled = !enabled;
      }
      e.classList.toggle('vcl-disabled', !enabled);
    },
    isEnabled: function (id) { return !elements.get(id).classList.contains('vcl-disabled'); },

    font: function (id, family, size, bold, italic, underline, strike) {
      const s = elements.get(id).style;
      s.fontFamily = '"' + family + '"';
      s.fontSize = size + 'px';
      s.fontWeight = bold ? 'bold' : 'normal';
      s.fontStyle = italic ? 'italic' : 'normal';
      s.textDecoration = [underline ? 'underline' : '', strike ? 'line-through' : ''].join(' ').trim() || 'none';
    },

    colors: function (id, background, text) {
      const e = elements.get(id);
      const target = e.classList.contains('vcl-window') ? e.client : e;
      if (background >= 0) {
        target.style.backgroundColor = css(background);
      } else {
        target.style.backgroundColor = '';
      }
      target.style.color = css(text);
    },

    name: function (id, name) {
      const e = elements.get(id);
      if (e.classList.contains('vcl-window')) {
        if (name) {
          e.setAttribute('aria-label', name);
        } else {
          e.removeAttribute('aria-label');
        }
        return;
      }
      if (name) {
        e.setAttribute('aria-label', name);
        if (e.vclKind === 'image') {
          e.removeAttribute('aria-hidden');
          e.setAttribute('role', 'img');
        }
      } else {
        e.removeAttribute('aria-label');
        if (e.vclKind === 'image') {
          e.removeAttribute('role');
          e.setAttribute('aria-hidden', 'true');
        }
      }
    },
    description: function (id, text) {
      const e = elements.get(id);
      if (text) {
        e.setAttribute('aria-description', text);
      } else {
        e.removeAttribute('aria-description');
      }
    },
    attribute: function (id, name) { return elements.get(id).getAttribute(name) || ''; },

    tabStop: function (id, stop) { elements.get(id).tabIndex = stop ? 0 : -1; },
    canFocus: function (id) {
      const e = elements.get(id);
      const win = windowOf(e);
      return !!win && !win.hidden && !win.inert && !e.disabled && e.offsetParent !== null;
    },
    focused: function (id) { return document.activeElement === elements.get(id); },
    focus: function (id, byKeyboard) {
      const e = elements.get(id);
      const win = windowOf(e);
      if (win && win !== e) {
        win.lastFocus = e;
      }
      e.focus({ preventScroll: true, focusVisible: !!byKeyboard });
      if (byKeyboard && e.tagName === 'INPUT') {
        e.select();
      }
    },

    text: function (id, text) {
      const e = elements.get(id);
      if (e.tagName === 'INPUT') {
        e.value = text;
      } else {
        e.textContent = text;
      }
    },
    value: function (id) { return elements.get(id).value; },
    readOnly: function (id, readOnly) { elements.get(id).readOnly = readOnly; },
    isReadOnly: function (id) { return elements.get(id).readOnly; },
    selected: function (id) {
      const e = elements.get(id);
      return e.value.substring(e.selectionStart || 0, e.selectionEnd || 0);
    },
    selectAll: function (id) { elements.get(id).select(); },
    isDefault: function (id, isDefault) { elements.get(id).classList.toggle('vcl-default', isDefault); },

    // Width and height of a text in a font, measured on a canvas without laying the page out.
    measure: function (family, size, bold, text) {
      const c = this.measurer || (this.measurer = document.createElement('canvas').getContext('2d'));
      c.font = (bold ? 'bold ' : '') + size + 'px "' + family + '"';
      const m = c.measureText(text);
      return [Math.ceil(m.width), Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent)];
    },

    picture: function (id, rgba, width, height) {
      const e = elements.get(id);
      e.vclPicture = width > 0 && height > 0 ? new ImageData(new Uint8ClampedArray(rgba), width, height) : null;
      this.draw(e);
    },

    // Each pixel of the picture a whole square of device pixels: crisp on any screen.
    draw: function (e) {
      const scale = Math.max(1, Math.round(window.devicePixelRatio || 1));
      const width = e.vclWidth || 0, height = e.vclHeight || 0;
      e.width = width * scale;
      e.height = height * scale;
      const c = e.getContext('2d');
      c.clearRect(0, 0, e.width, e.height);
      if (!e.vclPicture) {
        return;
      }
      const source = document.createElement('canvas');
      source.width = e.vclPicture.width;
      source.height = e.vclPicture.height;
      source.getContext('2d').putImageData(e.vclPicture, 0, 0);
      c.imageSmoothingEnabled = false;
      c.drawImage(source, 0, 0, source.width * scale, source.height * scale);
    },

    bevel: function (id, lines) {
      const e = elements.get(id);
      e.replaceChildren();
      for (let i = 0; i < lines.length; i += 5) {
        const line = document.createElement('div');
        line.style.cssText = 'position:absolute;left:' + lines[i] + 'px;top:' + lines[i + 1] +
          'px;width:' + lines[i + 2] + 'px;height:' + lines[i + 3] + 'px;background:' + css(lines[i + 4]);
        e.append(line);
      }
    },

    caption: function (id, text) { elements.get(id).caption.textContent = text; },
    frame: function (id, kind, main) {
      const e = elements.get(id);
      e.dataset.frame = kind;
      e.bar.setAttribute('aria-level', main ? '1' : '2');
      if (kind === 'dialog') {
        e.setAttribute('role', 'dialog');
      } else {
        e.removeAttribute('role');
      }
      e.bar.hidden = kind === 'none';
    },
    centre: function (id) {
      const e = elements.get(id);
      const width = (parseInt(e.client.style.width, 10) || 0) + 2 * BORDER;
      const height = (parseInt(e.client.style.height, 10) || 0) + 2 * BORDER + (e.bar.hidden ? 0 : TITLE_HEIGHT);
      e.style.left = Math.max(0, Math.floor((document.documentElement.clientWidth - width) / 2)) + 'px';
      e.style.top = Math.max(0, Math.floor((document.documentElement.clientHeight - height) / 2)) + 'px';
    },
    show: function (id) {
      const e = elements.get(id);
      e.hidden = false;
      e.style.zIndex = String(++zTop);
    },
    hide: function (id) {
      const e = elements.get(id);
      const hadFocus = e.contains(document.activeElement);
      e.hidden = true;
      e.classList.remove('vcl-active');
      if (active === e) {
        active = null;
      }
      if (hadFocus) {
        document.activeElement.blur();
      }
    },
    isShown: function (id) { return !elements.get(id).hidden; },
    raise: function (id) {
      const e = elements.get(id);
      if (!e.hidden) {
        e.style.zIndex = String(++zTop);
      }
    },
    activate: function (id) {
      const e = elements.get(id);
      if (!e.hidden) {
        activate(e);
      }
    },
    isActive: function (id) { return active === elements.get(id); },
    modal: function (id, modal) {
      const e = elements.get(id);
      const at = modals.indexOf(e);
      if (modal && at < 0) {
        modals.push(e);
        e.setAttribute('aria-modal', 'true');
      } else if (!modal && at >= 0) {
        modals.splice(at, 1);
        e.removeAttribute('aria-modal');
      }
      refreshInert();
    },
    // The page's order is the order Tab follows: the controls in it, then the rest.
    tabOrder: function (id, ids) {
      const win = elements.get(id);
      for (const control of ids) {
        const e = elements.get(control);
        if (e && e.parentElement === win.controls) {
          win.controls.append(e);
        }
      }
      win.order = ids;
    },
    focusedIn: function (id) {
      const win = elements.get(id);
      const e = win.contains(document.activeElement) && document.activeElement !== win
        ? document.activeElement : win.lastFocus;
      return e && win.contains(e) ? idOf(e) : 0;
    },

    startTimer: function (id, milliseconds) {
      this.stopTimer(id);
      const handle = setInterval(() => {
        if (!pendingTicks.has(id)) {
          pendingTicks.add(id);
          post({ kind: TICK, target: id, a: 0, b: 0 });
        }
      }, Math.max(milliseconds, 1));
      elements.set(-id, handle);
    },
    stopTimer: function (id) {
      const handle = elements.get(-id);
      if (handle !== undefined) {
        clearInterval(handle);
        elements.delete(-id);
      }
      pendingTicks.delete(id);
    },

    // An error box: a window of its own over the others until OK.
    box: function (id, caption, text) {
      const win = makeWindow(id);
      win.classList.add('vcl-box');
      win.setAttribute('role', 'alertdialog');
      win.caption.textContent = caption;
      const message = document.createElement('p');
      message.className = 'vcl-message';
      message.id = 'vcl-message-' + id;
      message.textContent = text;
      win.setAttribute('aria-describedby', message.id);
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.className = 'vcl-button vcl-default';
      ok.textContent = 'OK';
      ok.addEventListener('click', () => post({ kind: BOX_DONE, target: id, a: 0, b: 0 }));
      win.client.replaceChildren(message, ok);
      win.client.style.width = 'auto';
      win.client.style.height = 'auto';
      win.hidden = false;
      this.centre(id);
      this.modal(id, true);
      activate(win);
    },

    // The program left a key the page held back: the page's own action for it. Tab's move of
    // the focus is the browser's alone and cannot be made from here; the program takes Tab.
    keyLeft: function (id, key, flags) {
      const e = elements.get(id);
      if (!e || document.activeElement !== e || (flags & (CONTROL | ALT | META))) {
        return;
      }
      if (e.tagName === 'INPUT' && key >= LEFT && key <= DOWN) {
        moveCaret(e, key, (flags & SHIFT) !== 0);
      } else if (e.tagName === 'BUTTON' && key === 1) {
        e.click();
      }
    },

    title: function (text) { document.title = text; },
    icon: function (rgba, width, height) {
      for (const old of document.querySelectorAll('link[rel="icon"]')) {
        old.remove();
      }
      if (width <= 0 || height <= 0) {
        return;
      }
      const c = document.createElement('canvas');
      c.width = width;
      c.height = height;
      c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      const link = document.createElement('link');
      link.rel = 'icon';
      link.type = 'image/png';
      link.href = c.toDataURL('image/png');
      document.head.append(link);
    },
    path: function () {
      const path = decodeURIComponent(location.pathname);
      return path.endsWith('/') ? path + 'index.html' : path;
    },
    lower: function (text) { return text.toLowerCase(); },

    // A text handed to the program: UTF-8 in memory of its heap, which it frees.
    string: function (text) {
      const size = lengthBytesUTF8(text) + 1;
      const at = _malloc(size);
      stringToUTF8(text, at, size);
      return at;
    },

    // What the page shows once the run is over and every window has gone.
    ended: function (title, failed) {
      const note = document.createElement('p');
      note.className = 'vcl-ended';
      note.setAttribute('role', 'status');
      note.textContent = (title || 'The program') + (failed ? ' could not go on. ' : ' has ended. ');
      const again = document.createElement('button');
      again.type = 'button';
      again.textContent = 'Start again';
      again.addEventListener('click', () => location.reload());
      note.append(again);
      place().append(note);
      again.focus();
    },
  };
})();

// The classic desktop's look for the windows and controls.
(function () {
  const style = document.createElement('style');
  style.textContent = `
.vcl-window { position: absolute; box-sizing: content-box; padding: 3px; background: #c0c0c0;
  box-shadow: inset -1px -1px #000, inset 1px 1px #dfdfdf, inset -2px -2px #808080, inset 2px 2px #fff;
  font: 11px "DejaVu Sans", sans-serif; color: #000; outline: none; }
.vcl-window[hidden] { display: none; }
.vcl-title { display: flex; align-items: center; height: 18px; padding: 0 2px 0 3px;
  background: #808080; color: #c0c0c0; font: bold 11px "DejaVu Sans", sans-serif; user-select: none; }
.vcl-window.vcl-active > .vcl-title { background: #000080; color: #fff; }
.vcl-title > span { flex: 1; white-space: pre; overflow: hidden; }
.vcl-close { width: 16px; height: 14px; padding: 0; border: none; background: #c0c0c0;
  box-shadow: inset -1px -1px #000, inset 1px 1px #fff, inset -2px -2px #808080, inset 2px 2px #dfdfdf;
  font: bold 9px "DejaVu Sans", sans-serif; color: #000; }
.vcl-close::before { content: "\\2715"; }
.vcl-close:active { box-shadow: inset 1px 1px #000, inset -1px -1px #fff, inset 2px 2px #808080; }
.vcl-client { position: relative; overflow: hidden; }
.vcl-paint, .vcl-controls { position: absolute; inset: 0; pointer-events: none; }
.vcl-paint > *, .vcl-controls > * { position: absolute; pointer-events: auto; box-sizing: border-box; margin: 0; }
.vcl-paint > [hidden], .vcl-controls > [hidden] { display: none; }
.vcl-label { white-space: pre; line-height: normal; overflow: visible; user-select: none; }
.vcl-image { image-rendering: pixelated; }
.vcl-button { padding: 0; border: none; background: #c0c0c0; color: #000; white-space: pre;
  box-shadow: inset -1px -1px #000, inset 1px 1px #fff, inset -2px -2px #808080, inset 2px 2px #dfdfdf; }
.vcl-button:active:not(:disabled) { box-shadow: inset 0 0 0 1px #000, inset 0 0 0 2px #808080; padding: 2px 0 0 2px; }
.vcl-default {
  box-shadow: inset 0 0 0 1px #000, inset -2px -2px #000, inset 2px 2px #fff, inset -3px -3px #808080, inset 3px 3px #dfdfdf; }
.vcl-button:focus { outline: 1px dotted #000; outline-offset: -5px; }
.vcl-button:disabled { color: #808080; text-shadow: 1px 1px #fff; }
.vcl-edit { padding: 0 1px; border: 1px solid; border-color: #808080 #fff #fff #808080;
  box-shadow: inset 1px 1px #000, inset -1px -1px #dfdfdf; background: #fff; outline: none; }
.vcl-edit::selection { background: #000080; color: #fff; }
.vcl-box .vcl-client { padding: 12px; display: flex; flex-direction: column; align-items: center; gap: 12px;
  max-width: 420px; }
.vcl-message { margin: 0; white-space: pre-wrap; }
.vcl-box .vcl-button { width: 75px; height: 23px; font: 11px "DejaVu Sans", sans-serif; }
.vcl-ended { margin: 2em; font: 16px "DejaVu Sans", sans-serif; }
`;
  document.head.append(style);
})();
