// Firefox for the real-window tests: starts Debian's Firefox ESR headless through puppeteer-core
// over WebDriver BiDi, and does on its one tab what the firefox desktop asks, one request a line.
//
//   NODE_PATH=DIR/node_modules node firefox_bridge.cjs WIDTH HEIGHT SCALE PROFILE
//
// Each request is a line of JSON, {"do": WHAT, ...}; each answer a line {"value": ...} or
// {"error": TEXT}, in order. Standard input's end closes the browser and ends the bridge.
'use strict';

const readline = require('node:readline');
const puppeteer = require('puppeteer-core');

const FIREFOX = '/usr/bin/firefox-esr';

async function open(width, height, scale, profile) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    userDataDir: profile,
    args: [`--width=${width}`, `--height=${height}`],
    defaultViewport: { width, height },
    extraPrefsFirefox: {
      // The page reads the clipboard without the menu Firefox shows a page that reads it.
      'dom.events.testing.asyncClipboard': true,
      // A screen scale times as dense as the design's, as Firefox is set for one: the page finds
      // it as window.devicePixelRatio.
      'layout.css.devPixelsPerPx': String(scale),
      // Scroll bars over the page, as Chromium's are hidden: none takes room from the viewport.
      'ui.useOverlayScrollbars': 1,
    },
  });
  // A tab of the bridge's own: the one Firefox opens with keeps its window's size for its
  // viewport and never has the focus, so that no key presses a button there.
  const first = await browser.pages();
  const page = await browser.newPage();
  for (const tab of first) await tab.close();
  const logged = [];
  page.on('console', (message) => logged.push(message.text()));
  page.on('pageerror', (error) => logged.push(String(error)));
  return { browser, page, logged };
}

// What each request does, on the tab.
const REQUESTS = {
  load: ({ page }, { uri }) => page.goto(uri, { waitUntil: 'load' }).then(() => null),
  // A function body, with its arguments as `arguments`, as WebDriver runs a script.
  run: ({ page }, { script, args }) =>
    page.evaluate((body, values) => new Function(body).apply(null, values), script, args),
  title: ({ page }) => page.title(),
  console: ({ logged }) => logged,
  click: async ({ page }, { x, y }) => {
    await page.mouse.click(x, y);
    return null;
  },
  // Chords, each the modifiers held and the key pressed, by the page's key values.
  keys: async ({ page }, { chords }) => {
    for (const [held, key] of chords) {
      for (const modifier of held) await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      for (const modifier of [...held].reverse()) await page.keyboard.up(modifier);
    }
    return null;
  },
  screenshot: ({ page }) => page.screenshot({ encoding: 'base64', type: 'png' }),
};

async function main() {
  const [width, height, scale] = process.argv.slice(2, 5).map(Number);
  const profile = process.argv[5];
  const out = (answer) => process.stdout.write(JSON.stringify(answer) + '\n');
  let session;
  try {
    session = await open(width, height, scale, profile);
  } catch (error) {
    out({ error: `Firefox did not start: ${error.message}` });
    process.exit(1);
  }
  out({ value: 'ready' });
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    const request = JSON.parse(line);
    const handle = REQUESTS[request.do];
    try {
      if (!handle) throw new Error(`no request ${request.do}`);
      out({ value: (await handle(session, request)) ?? null });
    } catch (error) {
      out({ error: error.message });
    }
  }
  await session.browser.close();
}

main();
