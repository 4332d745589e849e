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
  // The close box's size and the room the title bar leaves after it, as the look below has them.
  const CLOSE_WIDTH = 16, CLOSE_HEIGHT = 14, BAR_END = 2;
  // How far past its edges a button takes a finger's touch at most, in CSS pixels: a tap
  // farther out is aimed at nothing in particular.
  const REACH = 24;
  // Where the primary pointer is a finger, the windows grow to fill the screen and the buttons
  // take the touches around them.
  const fingers = window.matchMedia('(pointer: coarse)');

  const queue = [];
  let wake = null;
  const pendingTicks = new Set();
  const elements = new Map();
  const windows = [];
  const modals = [];
  let active = null;
  let zTop = 10;
  let root = null;
  // CSS pixels per design pixel, one factor for every window, as a denser screen has it.
  let scale = 1;
  // A window's size changed since the scale was last fitted; and the work the program's changes
  // left (hit areas, pictures) is waiting for it to be done setting what it sets in one go.
  let fitDue = false;
  let settleDue = false;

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
      root.prepend(heading);
    }
    return root;
  }

  // The page's own heading, the program's title, out of sight before every window, and never
  // inert. A screen reader whose control goes out of reach, as a modal window opens over it or
  // closes, falls back on the first thing on the page it can stand on: were that inside the
  // window that opens, it would not say that window was entered, nor what it says of itself.
  const heading = document.createElement('h1');
  heading.className = 'vcl-heading';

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

  // A face's ascent and descent at a size as the desktop rounds them (to the nearest pixel), and
  // as this engine lays a line of text out on them: engines round them their own ways, one of
  // them each up. Measured at a thousand pixels (no larger: an engine keeps a canvas's text
  // smaller) and scaled down, no engine's rounding shows. The measurer is left with the face at
  // the size. The faces are in before the program starts, so each size of each is measured once.
  const LARGE = 1000;
  let measurer = null;
  const measured = new Map();
  function metrics(family, size, bold) {
    measurer = measurer || document.createElement('canvas').getContext('2d');
    const font = (at) => (bold ? 'bold ' : '') + at + 'px "' + family + '"';
    let m = measured.get(font(size));
    if (!m) {
      measurer.font = font(size);
      const laid = measurer.measureText('x');
      measurer.font = font(LARGE);
      const large = measurer.measureText('x');
      m = { ascent: Math.round(large.fontBoundingBoxAscent * size / LARGE),
            descent: Math.round(large.fontBoundingBoxDescent * size / LARGE),
            laidAscent: laid.fontBoundingBoxAscent, laidDescent: laid.fontBoundingBoxDescent };
      measured.set(font(size), m);
    }
    measurer.font = font(size);
    return m;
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
    win.style.zoom = String(scale);
    win.classList.toggle('vcl-fingers', fingers.matches);
    win.tabIndex = -1;
    const bar = document.createElement('div');
    bar.className = 'vcl-title';
    const close = document.createElement('button');
    close.className = 'vcl-close';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Close');
    close.addEventListener('click', () => post({ kind: CLOSE, target: id, a: 0, b: 0 }));
    // The caption alone names the window and heads it: the close box beside it is no part of
    // either.
    const caption = document.createElement('span');
    caption.id = 'vcl-caption-' + id;
    caption.setAttribute('role', 'heading');
    caption.setAttribute('aria-level', '2');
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
    win.setAttribute('aria-labelledby', caption.id);
    win.bar = bar;
    win.caption = caption;
    win.client = client;
    win.paint = paint;
    win.controls = controls;
    win.order = [];
    win.lastFocus = null;
    win.vclStale = true;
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
      if (e !== heading) {
        e.inert = top !== null && e !== top;
      }
    }
  }

  // A window's inside has the size the program gave it, but for the error box's, which its
  // content sizes.
  function sized(win) {
    return win.client.style.width.endsWith('px') && win.client.style.height.endsWith('px');
  }

  // A window's whole size, frame and title bar included, in design pixels.
  function outerSize(win) {
    if (!sized(win)) {
      // Offsets are counted in the window's own pixels, before its zoom.
      return [win.offsetWidth, win.offsetHeight];
    }
    return [parseFloat(win.client.style.width) + 2 * BORDER,
            parseFloat(win.client.style.height) + 2 * BORDER + (win.bar.hidden ? 0 : TITLE_HEIGHT)];
  }

  // The part of the page in sight, in CSS pixels of the page. An on-screen keyboard narrows it; a
  // pinch does not: it magnifies the windows where they are, which is what a player pinches for,
  // and undone it finds them as they were. It changes only with the viewport, which tells of
  // every change: reading it lays the page out, so it is read once, at the start while the page
  // is empty, and after each change, not for each window the program centres.
  let sight = null;
  function inSight() {
    sight = sight || readSight();
    return sight;
  }

  function readSight() {
    const page = document.documentElement;
    const v = window.visualViewport;
    if (!v || v.scale > 1.001) {
      return { left: window.scrollX, top: window.scrollY, width: page.clientWidth,
               height: page.clientHeight };
    }
    return { left: v.pageLeft, top: v.pageTop, width: Math.min(v.width, page.clientWidth),
             height: Math.min(v.height, page.clientHeight) };
  }

  // The largest scale at which every window fits whole in sight, under a finger; under a mouse
  // one CSS pixel per design pixel, unless that does not fit.
  function fitScale(sight) {
    let width = 0, height = 0;
    for (const win of windows) {
      if (sized(win)) {
        const [w, h] = outerSize(win);
        width = Math.max(width, w);
        height = Math.max(height, h);
      }
    }
    if (width <= 0 || height <= 0 || sight.width <= 0 || sight.height <= 0) {
      return scale;
    }
    const fit = Math.min(sight.width / width, sight.height / height);
    // A binary fraction: the windows' sizes come out exact, never a hair past the edge.
    return Math.max(1, Math.floor((fingers.matches ? fit : Math.min(1, fit)) * 1024)) / 1024;
  }

  function centreIn(win, sight) {
    const [width, height] = outerSize(win);
    const left = sight.left / scale + (sight.width / scale - width) / 2;
    const top = sight.top / scale + (sight.height / scale - height) / 2;
    win.style.left = Math.max(0, Math.floor(left)) + 'px';
    win.style.top = Math.max(0, Math.floor(top)) + 'px';
  }

  function rectOf(e) {
    const left = parseFloat(e.style.left) || 0, top = parseFloat(e.style.top) || 0;
    return { left: left, top: top, right: left + (parseFloat(e.style.width) || 0),
             bottom: top + (parseFloat(e.style.height) || 0) };
  }

  // Under a finger the buttons take the touches in their share of the room around them, so that
  // the browser's own hit testing (taps, clicks, elementFromPoint) gives such a touch to the
  // button. A rectangle cannot follow a share's corners: a button takes two bands, one grown
  // sideways first and one up and down first. All of it is worked out from the places the
  // program gave, in design pixels: nothing is read back from the page's layout.
  function reach(win) {
    win.vclStale = false;
    if (!fingers.matches) {
      return;
    }
    const most = REACH / scale;
    const controls = Array.from(win.controls.children).filter((e) => !e.hidden);
    const rects = controls.map(rectOf);
    const room = { left: 0, top: 0, right: parseFloat(win.client.style.width) || 0,
                   bottom: parseFloat(win.client.style.height) || 0 };
    controls.forEach((e, i) => {
      if (e.vclKind === 'button') {
        VclReach.reachOut(e, rects[i], [VclReach.share(rects[i], rects, room, most, true),
                                        VclReach.share(rects[i], rects, room, most, false)]);
      }
    });
    reachClose(win);
  }

  // The close box takes the title bar's end and the corner of the frame beside and above it.
  // It sits at the bar's end, in the middle of its height; places are counted from the window's
  // outer corner, its frame included.
  function reachClose(win) {
    if (win.bar.hidden) {
      return;
    }
    const close = win.bar.querySelector('.vcl-close');
    const width = outerSize(win)[0];
    const left = width - BORDER - BAR_END - CLOSE_WIDTH;
    const top = BORDER + (TITLE_HEIGHT - CLOSE_HEIGHT) / 2;
    VclReach.reachOut(close, { left: 0, top: 0, right: CLOSE_WIDTH, bottom: CLOSE_HEIGHT }, [{
      left: -Math.min(REACH / scale, left - BORDER),
      top: -top,
      right: width - left,
      bottom: BORDER + TITLE_HEIGHT - top }]);
  }

  // A picture can be seen when it is shown and lies at least partly inside its window's client
  // area: the pictures a window keeps beyond its edge, to copy from, are never on the screen.
  function seen(win, e) {
    const r = rectOf(e);
    return !e.hidden && r.right > r.left && r.bottom > r.top && r.right > 0 && r.bottom > 0 &&
      r.left < (parseFloat(win.client.style.width) || 0) &&
      r.top < (parseFloat(win.client.style.height) || 0);
  }

  // Each pixel of the picture covers the device pixels nearest it, the canvas holding one for
  // each of the device's: crisp at any scale.
  function draw(e, ratio) {
    e.vclDrawn = ratio;
    const width = e.vclWidth || 0, height = e.vclHeight || 0;
    // Sizing the canvas clears it.
    e.width = Math.round(width * ratio);
    e.height = Math.round(height * ratio);
    if (!e.vclPicture) {
      return;
    }
    if (!e.vclSource) {
      e.vclSource = document.createElement('canvas');
      e.vclSource.width = e.vclPicture.width;
      e.vclSource.height = e.vclPicture.height;
      e.vclSource.getContext('2d').putImageData(e.vclPicture, 0, 0);
    }
    const c = e.getContext('2d');
    c.imageSmoothingEnabled = false;
    c.drawImage(e.vclSource, 0, 0, e.vclPicture.width * (width > 0 ? e.width / width : ratio),
                e.vclPicture.height * (height > 0 ? e.height / height : ratio));
  }

  // Every window at the one scale that fits what is in sight, each centred window centred in it;
  // a window at a new scale or under a new kind of pointer has its hit areas worked out anew.
  function refit(sight) {
    fitDue = false;
    const next = fitScale(sight);
    for (const win of windows) {
      if (next !== scale) {
        win.style.zoom = String(next);
        win.vclStale = true;
      }
      if (win.classList.contains('vcl-fingers') !== fingers.matches) {
        win.classList.toggle('vcl-fingers', fingers.matches);
        win.vclStale = true;
      }
    }
    scale = next;
    for (const win of windows) {
      if (win.vclCentred) {
        centreIn(win, sight);
      }
    }
  }

  // What the program's changes leave to do, once it has set what it sets in one go: the scale
  // if a window's size changed, then in each shown window its hit areas if its controls came,
  // went or moved, and the pictures in sight not yet drawn as they are now. A window out of
  // sight does none of it until it is shown. The program keeps its places in design pixels
  // and hears nothing of this.
  function settle() {
    settleDue = false;
    if (fitDue) {
      refit(inSight());
    }
    const ratio = scale * (window.devicePixelRatio || 1);
    for (const win of windows) {
      if (win.hidden) {
        continue;
      }
      if (win.vclStale) {
        reach(win);
      }
      for (const e of win.paint.children) {
        if (e.vclKind === 'image' && e.vclDrawn !== ratio && seen(win, e)) {
          draw(e, ratio);
        }
      }
    }
  }

  function settleSoon() {
    if (!settleDue) {
      settleDue = true;
      queueMicrotask(settle);
    }
  }

  // The viewport changed: the windows are laid out again, once.
  function layout() {
    refit(inSight());
    settle();
  }

  // Something in a window came, went, moved or changed its picture; if it was a control, the
  // window's buttons share the room around them anew.
  function moved(e) {
    const win = windowOf(e);
    if (win && win !== e) {
      if (e.parentElement === win.controls) {
        win.vclStale = true;
      }
      settleSoon();
    }
  }

  function viewportChanged() {
    sight = null;
    layout();
  }
  inSight();
  window.addEventListener('resize', viewportChanged);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', viewportChanged);
    window.visualViewport.addEventListener('scroll', viewportChanged);
  }
  if (screen.orientation) {
    screen.orientation.addEventListener('change', viewportChanged);
  }
  fingers.addEventListener('change', layout);

  // A finger's tap belongs to what the page's own hit testing finds where the finger came down.
  // The buttons' shares are already what a browser's guess at a tap's target is for, and the
  // guess would give a tap on the edge of a field to the button beside it; the browser moves
  // the tap's target but still tells where the finger came down.
  let steered = null;
  document.addEventListener('pointerdown', (event) => {
    steered = null;
    if (event.pointerType !== 'touch' || !event.isPrimary) {
      return;
    }
    const under = document.elementFromPoint(event.clientX, event.clientY);
    const meant = under && under.closest('button, input');
    const given = event.target.closest ? event.target.closest('button, input') : null;
    if (meant !== given && (windowOf(meant) || windowOf(given))) {
      steered = { meant: meant };
    }
  }, true);
  // The focus stays where it was, or goes where the finger was.
  document.addEventListener('mousedown', (event) => {
    if (steered) {
      event.preventDefault();
      event.stopPropagation();
      if (steered.meant) {
        steered.meant.focus({ preventScroll: true });
      }
    }
  }, true);
  document.addEventListener('click', (event) => {
    if (!steered) {
      return;
    }
    const meant = steered.meant;
    steered = null;
    event.preventDefault();
    event.stopPropagation();
    if (meant && meant.tagName === 'BUTTON' && !meant.disabled) {
      meant.click();
    }
  }, true);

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
        // Placed by the program, a window stays where it is put.
        if (e.style.left !== left + 'px' || e.style.top !== top + 'px') {
          e.vclCentred = false;
        }
        e.style.left = left + 'px';
        e.style.top = top + 'px';
        if (e.client.style.width !== width + 'px' || e.client.style.height !== height + 'px') {
          fitDue = true;
        }
        e.client.style.width = width + 'px';
        e.client.style.height = height + 'px';
        e.vclStale = true;
        settleSoon();
        return;
      }
      e.style.left = left + 'px';
      e.style.top = top + 'px';
      e.style.width = width + 'px';
      e.style.height = height + 'px';
      moved(e);
      if (e.vclKind === 'image' && (e.vclWidth !== width || e.vclHeight !== height)) {
        e.vclWidth = width;
        e.vclHeight = height;
        e.vclDrawn = 0;
      }
    },

    windowPlace: function (id) {
      const e = elements.get(id);
      return [parseInt(e.style.left || '0', 10), parseInt(e.style.top || '0', 10)];
    },

    visible: function (id, visible) {
      const e = elements.get(id);
      e.hidden = !visible;
      moved(e);
    },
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
      // The line a label's text stands on, for the label and the labels that take the font from
      // here: its baseline the ascent below the label's top, as on the desktop. The engine puts
      // the baseline half of what the line's height leaves over the face's below the top, and a
      // whole number of pixels is left over.
      const m = metrics(family, size, bold);
      s.setProperty('--vcl-line', 2 * m.ascent - m.laidAscent + m.laidDescent + 'px');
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
        // A name of its own in place of the caption: a label by reference would win over it.
        if (name) {
          e.setAttribute('aria-label', name);
          e.removeAttribute('aria-labelledby');
        } else {
          e.removeAttribute('aria-label');
          e.setAttribute('aria-labelledby', e.caption.id);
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
      const m = metrics(family, size, bold);
      return [Math.ceil(measurer.measureText(text).width), m.ascent + m.descent];
    },

    // Kept, and drawn once it can be seen: the page's own copy of the pixels (the program's
    // memory may move).
    picture: function (id, rgba, width, height) {
      const e = elements.get(id);
      e.vclPicture = width > 0 && height > 0
        ? new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height)
        : null;
      e.vclSource = null;
      e.vclDrawn = 0;
      moved(e);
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
      e.caption.setAttribute('aria-level', main ? '1' : '2');
      // Every other window is a frame, as the desktop's screen readers call a window of its own.
      if (kind === 'dialog') {
        e.setAttribute('role', 'dialog');
        e.removeAttribute('aria-roledescription');
      } else {
        e.setAttribute('role', 'group');
        e.setAttribute('aria-roledescription', 'frame');
      }
      e.bar.hidden = kind === 'none';
      e.vclStale = true;
      settleSoon();
    },
    // Centred, a window stays centred in what is in sight whenever that changes.
    // Centring one window places that one, unless the scale is to change: then all of them.
    centre: function (id) {
      const e = elements.get(id);
      e.vclCentred = true;
      const sight = inSight();
      if (fitDue || fitScale(sight) !== scale) {
        refit(sight);
      } else {
        centreIn(e, sight);
      }
      settleSoon();
    },
    show: function (id) {
      const e = elements.get(id);
      e.hidden = false;
      e.style.zIndex = String(++zTop);
      settleSoon();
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

    title: function (text) {
      document.title = text;
      heading.textContent = text;
    },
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
.vcl-heading { position: absolute; width: 1px; height: 1px; margin: 0; overflow: hidden;
  clip-path: inset(50%); white-space: nowrap; }
.vcl-window { touch-action: manipulation; }
.vcl-window.vcl-fingers { user-select: none; -webkit-user-select: none; -webkit-touch-callout: none;
  -webkit-tap-highlight-color: transparent; }
.vcl-fingers .vcl-close { position: relative; }
.vcl-fingers .vcl-reach::after { content: ""; position: absolute; inset: var(--vcl-reach);
  clip-path: var(--vcl-reach-shape); }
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
.vcl-label { white-space: pre; line-height: var(--vcl-line, normal); overflow: visible; user-select: none; }
.vcl-image { image-rendering: pixelated; }
/* A control without a font of its own shows its window's, as the window set it. */
.vcl-button, .vcl-edit { font: inherit; }
.vcl-button { padding: 0; border: none; background: #c0c0c0; color: #000; white-space: pre;
  box-shadow: inset -1px -1px #000, inset 1px 1px #fff, inset -2px -2px #808080; }
.vcl-button:active:not(:disabled) { box-shadow: inset 0 0 0 1px #000, inset 0 0 0 2px #808080; padding: 2px 0 0 2px; }
/* The heavy frame of the button Enter presses: a black line round the raised bevel. */
.vcl-default { box-shadow: inset 0 0 0 1px #000, inset -2px -2px #000, inset 2px 2px #fff, inset -3px -3px #808080; }
/* The focus frame inside it: every other pixel the face inverted, drawn alike by every engine
   (their dotted outlines are not), a ring cut out of a checkerboard. */
.vcl-button:focus { outline: none; }
.vcl-button:focus::before { content: ""; position: absolute; inset: 4px; pointer-events: none;
  background: repeating-conic-gradient(#3f3f3f 0 25%, transparent 0 50%) 0 0 / 2px 2px;
  clip-path: polygon(evenodd, 0 0, 100% 0, 100% 100%, 0 100%, 0 0, 1px 1px, 1px calc(100% - 1px),
    calc(100% - 1px) calc(100% - 1px), calc(100% - 1px) 1px, 1px 1px); }
.vcl-button:disabled { color: #808080; text-shadow: 1px 1px #fff; }
/* Sunken: grey over white, black within over the field's own colour; square corners. */
.vcl-edit { padding: 0 2px; border: none; background: #fff; outline: none;
  box-shadow: inset -1px -1px #fff, inset 1px 1px #808080, inset 2px 2px #000; }
.vcl-edit::selection { background: #000080; color: #fff; }
.vcl-box .vcl-client { padding: 12px; display: flex; flex-direction: column; align-items: center; gap: 12px;
  max-width: 420px; }
.vcl-message { margin: 0; white-space: pre-wrap; }
.vcl-box .vcl-button { width: 75px; height: 23px; font: 11px "DejaVu Sans", sans-serif; }
/* Padded, not set off by a margin: a margin would reach through the page's top and push its end
   past the window's, for a scroll bar. */
.vcl-ended { margin: 0; padding: 2em; font: 16px "DejaVu Sans", sans-serif; }
`;
  document.head.append(style);
})();
