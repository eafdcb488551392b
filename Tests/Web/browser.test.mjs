// The web build in Debian's chromium, headless, as a phone: level 1 played by real touch events at the
// places the page's query hook reports (positions only: the test never calls the game), the story read
// from the console, a reload that resumes at level 2 from the browser's storage, and a screenshot compared
// with a reference within a tolerance. Needs `make web` and `Tools/install-deps web`.
// ZANDOR_WEB_SCREENSHOT=path also keeps the screenshot; ZANDOR_WEB_UPDATE_REFERENCE=1 writes the reference.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'Tools/web/package.json'));
const puppeteer = require('puppeteer-core');
const {serve} = await import(path.join(root, 'Tools/web/serve.mjs'));

const reference = path.join(root, 'Tests/Web/level2-phone.png');
const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
// Mean difference per colour channel, out of 255, that still counts as the same picture: software WebGL
// and the game's idle motion move a few pixels.
const tolerance = 4;

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// The console's story lines, and a wait for one that matches.
class Story {
  // allowErrors: the page's errors are expected, not a failure.
  constructor(page, {allowErrors = false} = {}) {
    this.allowErrors = allowErrors;
    this.lines = [];
    this.errors = [];
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error' && !text.startsWith('Failed to load resource'))
        this.errors.push(text);
      if (/^\[\s*\d+\.\d+\] /.test(text))
        this.lines.push(text.replace(/^\[\s*\d+\.\d+\] /, ''));
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }
  has(line) {
    return this.lines.includes(line);
  }
  async waitFor(line, seconds) {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(50)) {
      if (this.has(line))
        return;
      if (!this.allowErrors)
        assert.deepEqual(this.errors, [], 'the page reported errors');
    }
    assert.fail(`"${line}" was not told within ${seconds} s; the story so far:\n${this.lines.join('\n')}`);
  }
}

// Where a player would tap, in page pixels: the start menu, else a button, else a die, else the middle of
// the canvas; `what` says which.
async function target(page) {
  return page.evaluate(() => {
    const found = JSON.parse(UTF8ToString(Module._ZandorTapTargets()));
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const what = ['menu', 'button', 'die'].find((name) => found[name]) || 'screen';
    const at = found[what] || [canvas.width / 2, canvas.height / 2];
    return {what, x: canvas.left + at[0], y: canvas.top + at[1]};
  });
}

// Taps the start menu away, as a player does before each session's first level.
async function tapMenu(page, story) {
  for (const end = Date.now() + 30000;; await sleep(400)) {
    const at = await target(page);
    if (at.what === 'menu')
      return page.touchscreen.tap(at.x, at.y);
    assert.ok(Date.now() < end, `the start menu did not come:\n${story.lines.join('\n')}`);
  }
}

// The files of the /save folder as the page's IndexedDB holds them (emscripten's file store), by path, as
// text. It only reads or writes the storage, as the browser's own tools would.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve({});
    open.onsuccess = () => {
      const database = open.result;
      if (!database.objectStoreNames.contains('FILE_DATA'))
        return resolve({});
      const files = {};
      const cursor = database.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => resolve(files);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at)
          return resolve(files);
        if (at.value.contents)
          files[at.key] = new TextDecoder().decode(at.value.contents);
        at.continue();
      };
    };
  }));
}

// Writes a save file into the storage before the game's page opens, in the store's own layout.
function storeFile(page, file, text) {
  return page.evaluate((file, text) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/save', 21);
    open.onupgradeneeded = () => {
      const store = open.result.createObjectStore('FILE_DATA');
      store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const transaction = open.result.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      store.put({timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(text)}, file);
      transaction.oncomplete = () => { open.result.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), file, text);
}

// Waits until the stored save file holds `level`.
async function savedLevel(page, level) {
  let held = null;
  for (const end = Date.now() + 10000; Date.now() < end; await sleep(200)) {
    const text = (await storedFiles(page))['/save/savegame.json'];
    held = text ? JSON.parse(text).SaveData100.level : null;
    if (held === level)
      return;
  }
  assert.fail(`the browser's storage holds level ${held}, not ${level}, after the page was hidden`);
}

// A browser of its own, with a fresh profile, and the page served on a free port of 127.0.0.1.
async function withBrowser(use) {
  const server = await serve(path.join(root, 'build/web'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zandor-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
  try {
    const page = await browser.newPage();
    await page.emulate({viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile'});
    await use(browser, page, `http://127.0.0.1:${server.address().port}/`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// The screenshot against the reference, both decoded by the browser: the mean channel difference.
async function difference(browser, shot, wanted) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b) => {
      const pixels = async (base64) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + base64;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const [x, y] = [await pixels(a), await pixels(b)];
      if (x.width !== y.width || x.height !== y.height)
        return 255;
      let sum = 0;
      for (let i = 0; i < x.data.length; i += 4)
        sum += Math.abs(x.data[i] - y.data[i]) + Math.abs(x.data[i + 1] - y.data[i + 1]) +
               Math.abs(x.data[i + 2] - y.data[i + 2]);
      return sum / (x.width * x.height * 3);
    }, shot.toString('base64'), wanted.toString('base64'));
  } finally {
    await page.close();
  }
}

test('the web build plays level 1 by touch, resumes at level 2 after a reload, and looks as it should',
     {timeout: 240000}, () => withBrowser(async (browser, page, url) => {
  let story = new Story(page);
  await page.goto(url);
  await story.waitFor('level 1 started', 30);
  await tapMenu(page, story);

  // The level's done panel is tapped away too: that starts level 2.
  for (const end = Date.now() + 120000; !story.has('level 2 started'); await sleep(400)) {
    assert.ok(Date.now() < end, `level 1 was not done after two minutes of taps:\n${story.lines.join('\n')}`);
    const at = await target(page);
    await page.touchscreen.tap(at.x, at.y);
  }
  assert.ok(story.has('the dice come up'), `level 1 never called for the dice:\n${story.lines.join('\n')}`);

  // Another tab in front hides the page: the game pauses, and its save point reaches IndexedDB.
  const other = await browser.newPage();
  await other.bringToFront();
  await savedLevel(page, 2);
  await other.close();
  await page.bringToFront();
  // Shown again, the page holds level 2 behind the pause overlay, whose button covers the screen, as the
  // desktop does after its window comes back: no other button is up at the start of a level.
  for (const end = Date.now() + 10000; (await target(page)).what !== 'button'; await sleep(200))
    assert.ok(Date.now() < end, 'the page came back without the pause overlay');

  // As on the desktop, the game opens again at the start menu of the saved level.
  story = new Story(page);
  await page.reload();
  await story.waitFor('level 2 started', 30);
  assert.ok(!story.has('level 1 started'), 'the reload started over at level 1');
  await tapMenu(page, story);
  await story.waitFor('the dice come up', 30);
  await sleep(1500);

  const shot = await page.screenshot({type: 'png'});
  if (process.env.ZANDOR_WEB_SCREENSHOT)
    fs.writeFileSync(process.env.ZANDOR_WEB_SCREENSHOT, shot);
  if (process.env.ZANDOR_WEB_UPDATE_REFERENCE === '1')
    fs.writeFileSync(reference, shot);
  const off = await difference(browser, shot, fs.readFileSync(reference));
  console.log(`screenshot difference: ${off.toFixed(2)} per channel (tolerance ${tolerance})`);
  assert.ok(off <= tolerance, `the screenshot differs from ${reference} by ${off.toFixed(2)} per channel`);
}));

test('a damaged save in the browser is moved aside and reported, the game starts at level 1, and leaving the page saves',
     {timeout: 120000}, () => withBrowser(async (browser, page, url) => {
  // A desktop's window, wider than the portrait canvas in its middle: the die is clicked with the mouse.
  await page.setViewport({width: 1280, height: 800});
  const messages = [];
  page.on('console', (message) => messages.push(message.text()));
  await page.goto(url + 'no-page-here');
  await storeFile(page, '/save/savegame.json', '{"SaveData100": {"level": 4');
  const story = new Story(page, {allowErrors: true});
  await page.goto(url);
  await story.waitFor('level 1 started', 30);
  // The menu and the level's lessons are clicked away as well; the die takes a click once it has come in.
  const rolled = () => story.lines.some((line) => line.startsWith('rolled the knife die'));
  for (const end = Date.now() + 30000; !rolled(); await sleep(400)) {
    assert.ok(Date.now() < end, `clicks on the die did not roll it:\n${story.lines.join('\n')}`);
    const at = await target(page);
    await page.mouse.click(at.x, at.y);
  }

  const reported = messages.find((text) => text.includes('Save file /save/savegame.json is damaged'));
  assert.match(reported || '', /moved it aside to \/save\/savegame\.json\.damaged-/,
               `no report of the damaged save:\n${messages.join('\n')}`);
  for (const end = Date.now() + 10000;; await sleep(200)) {
    const kept = Object.entries(await storedFiles(page)).find(([file]) => file.includes('.damaged-'));
    if (kept) {
      assert.equal(kept[1], '{"SaveData100": {"level": 4');
      break;
    }
    assert.ok(Date.now() < end, 'the damaged save was not kept aside in the browser\'s storage');
  }

  // Leaving the page is the game's last save point: the save it writes there reaches the storage too.
  assert.equal((await storedFiles(page))['/save/savegame.json'], undefined);
  await page.goto(url + 'no-page-here');
  const text = (await storedFiles(page))['/save/savegame.json'];
  assert.equal(text ? JSON.parse(text).SaveData100.level : null, 1, 'leaving the page kept no save');
}));
