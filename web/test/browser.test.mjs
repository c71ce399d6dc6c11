// The browser build played in headless Chromium (SwiftShader's WebGL 2): the puzzle's first level
// solved with the mouse and found solved after the browser was closed and opened again on the same
// profile; the lathe carved with a finger and carried to the showcase. Screenshots go to build/web.
// Run by ./run test when build/web holds the pages (node --test web/test).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, middleOf, object } from './chromium.mjs';
import { serve } from '../serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const web = process.env.TURNERY_WEB_DIR || join(root, 'build/web');
let server;
let base;
const profiles = [];

before(async () => {
  server = await serve(web, 0);
  base = `http://127.0.0.1:${server.address().port}`;
});
after(() => {
  server?.close();
  for (const p of profiles) rmSync(p, { recursive: true, force: true });
});

function newProfile() {
  const p = mkdtempSync(join(process.env.TURNERY_TEST_TMP || tmpdir(), 'turnery-chromium-'));
  profiles.push(p);
  return p;
}


// Opens a game's page at a size and waits for its first frames.
async function open(browser, game, width, height, { touch = false, scale = 1 } = {}) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch });
  await page.goto(`${base}/${game}/`);
  await page.waitForFunction(() => document.getElementById('cover').classList.contains('gone'),
    { timeout: 60000 }).catch(() => assert.fail(`${game} did not start:\n${log.join('\n')}`));
  return { page, log };
}

const dump = (page) => page.evaluate(() => window.turneryDump());

// The first component of a type anywhere in the scenes.
function component(d, type) {
  for (const scene of d.scenes)
    for (const o of scene.objects) {
      const c = o.components.find((x) => x.type === type);
      if (c) return c;
    }
  return null;
}
function field(d, path, type, key) {
  const o = object(d, path);
  const c = o && o.components.find((x) => x.type === type);
  return c ? c[key] : undefined;
}

// Waits until `check(dump)` holds; fails with `what` after `seconds`.
async function until(page, what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let d;
  while (Date.now() < end) {
    d = await dump(page);
    if (d && check(d)) return d;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`${what} (last dump: active scene ${d && d.activeScene})`);
}

// The middle of an interface element in page pixels (canvas pixels at a device pixel ratio of 1).
async function middle(page, path) {
  const d = await until(page, `${path} shown`, (x) => object(x, path)?.shown === true);
  return middleOf(object(d, path));
}

async function click(page, path) {
  const p = await middle(page, path);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 80));
  await page.mouse.up();
}

const firstTile = 'level-menu/Sheet/Page01/List/Viewport/Content/Tile(Clone)0';

test('the puzzle: the first level solved with the mouse, still solved after the browser restarts', async () => {
  const profile = newProfile();
  let browser = await launchChromium(profile);
  try {
    const { page, log } = await open(browser, 'turnery-puzzle', 540, 960);
    assert.ok(log.some((l) => /GL renderer on OpenGL ES 3\.0 \(WebGL 2/.test(l)), log.join('\n'));
    assert.equal(await page.evaluate(() => document.getElementById('canvas').width), 540);
    await click(page, firstTile);
    await until(page, 'the board opens', (d) => d.activeScene === 'Game' && field(d, 'Game', 'Game', 'cellScreen'));
    await click(page, 'puzzle/PanelHelp/Card/B_Back_Help');
    const d = await until(page, 'the help closes', (x) => object(x, 'puzzle/PanelHelp')?.shown === false);
    const c = field(d, 'Game', 'Game', 'cellScreen');
    // The heart, top row first; the board's rows count from the bottom.
    const heart = ['.#.#.', '#####', '#####', '.###.', '..#..'];
    for (let row = 0; row < heart.length; ++row)
      for (let x = 0; x < heart[row].length; ++x) {
        if (heart[row][x] !== '#') continue;
        const y = heart.length - 1 - row;
        const px = c.x + x * c.stepX[0] + y * c.stepY[0];
        const py = c.y + x * c.stepX[1] + y * c.stepY[1];
        await page.mouse.move(px, py);
        await page.mouse.down();
        await new Promise((r) => setTimeout(r, 60));
        await page.mouse.up();
        await new Promise((r) => setTimeout(r, 60));
      }
    const solved = await until(page, 'the level is solved', (x) => field(x, 'Game', 'Game', 'completed') === true);
    assert.deepEqual(field(solved, 'Game', 'Game', 'marks'), heart);
    await until(page, 'the completion panel shows',
      (x) => object(x, 'puzzle/PanelOK')?.shown === true, 10);
    await page.screenshot({ path: join(web, 'puzzle-solved.png') });
    // Saved to IndexedDB without the page being closed first.
    await page.waitForFunction(async () => {
      const db = await new Promise((ok, no) => {
        const r = indexedDB.open('/libsdl');
        r.onsuccess = () => ok(r.result);
        r.onerror = () => no(r.error);
      });
      const keys = await new Promise((ok) => {
        const r = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        r.onsuccess = () => ok(r.result);
      });
      db.close();
      return keys.some((k) => /TurneryPuzzle\/GAME_0\.png$/.test(k));
    }, { timeout: 10000, polling: 200 });
  } finally {
    await browser.close();
  }
  browser = await launchChromium(profile);
  try {
    const { page } = await open(browser, 'turnery-puzzle', 540, 960);
    const d = await until(page, 'the menu', (x) => x.activeScene === 'Menu');
    assert.equal(d.prefs.EndLvl, 1, JSON.stringify(d.prefs));
    await page.screenshot({ path: join(web, 'puzzle-menu-after-restart.png') });
  } finally {
    await browser.close();
  }
});

test('the lathe: Play, a stroke of a finger up into the wood, Next to the showcase', async () => {
  const browser = await launchChromium(newProfile());
  try {
    const { page, log } = await open(browser, 'turnery', 390, 844, { touch: true });
    const play = await middle(page, 'menu/Play');
    await page.touchscreen.tap(play.x, play.y);
    await until(page, 'the carving screen', (d) => d.activeScene === 'Game' && object(d, 'carving/Top/Next')?.shown);
    const before = await dump(page);
    const contourBefore = JSON.stringify(field(before, 'Wood', 'Wood', 'contour'));
    const [w, h] = before.screen;
    await page.touchscreen.touchStart(w * 0.42, h * 0.7);
    for (let i = 1; i <= 20; ++i) {
      await page.touchscreen.touchMove(w * 0.42, h * (0.7 - 0.01 * i));
      await new Promise((r) => setTimeout(r, 30));
    }
    for (let i = 1; i <= 10; ++i) {
      await page.touchscreen.touchMove(w * (0.42 + 0.01 * i), h * 0.5);
      await new Promise((r) => setTimeout(r, 30));
    }
    await page.touchscreen.touchEnd();
    await until(page, 'the stroke cut the wood',
      (d) => JSON.stringify(field(d, 'Wood', 'Wood', 'contour')) !== contourBefore);
    await page.screenshot({ path: join(web, 'lathe-carved.png') });
    const next = await middle(page, 'carving/Top/Next');
    await page.touchscreen.tap(next.x, next.y);
    await until(page, 'the showcase', (d) => d.activeScene === 'showCase', 30);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: join(web, 'lathe-showcase.png') });
    // The picture of the piece reaches the player as a download (the page's own folders are memory).
    const downloads = newProfile();
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const camera = await middle(page, 'showcase/Side/Picture');
    await page.touchscreen.tap(camera.x, camera.y);
    const end = Date.now() + 20000;
    let pictures = [];
    while (Date.now() < end && pictures.length === 0) {
      await new Promise((r) => setTimeout(r, 200));
      pictures = readdirSync(downloads).filter((f) => /^brisvane-.*\.png$/.test(f));
    }
    assert.equal(pictures.length, 1, `downloads: ${readdirSync(downloads).join(', ')}\n${log.filter((l) => /gallery|download/.test(l)).join('\n')}`);
    const png = readFileSync(join(downloads, pictures[0]));
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
  } finally {
    await browser.close();
  }
});

// Two fingers at (x, y) spreading apart horizontally by `spread` page pixels over a few steps.
async function pinch(page, x, y, spread) {
  const cdp = await page.createCDPSession();
  const points = (d) => [{ x: x - d, y, id: 0 }, { x: x + d, y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(20) });
  for (let i = 1; i <= 8; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(20 + (spread * i) / 8) });
    await new Promise((r) => setTimeout(r, 40));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('a phone at three device pixels a CSS pixel: crisp canvas, taps, a pinch, sound after the first tap, Escape, a still menu at rest', async () => {
  const browser = await launchChromium(newProfile());
  try {
    const { page } = await open(browser, 'turnery-puzzle', 390, 844, { touch: true, scale: 3 });
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, [1170, 2532]);
    let d = await until(page, 'the menu', (x) => x.activeScene === 'Menu');
    assert.deepEqual(d.screen, [1170, 2532]);
    // Nothing moves on the menu: a few frames a second look for changes instead of sixty.
    await new Promise((r) => setTimeout(r, 1500));
    const from = (await dump(page)).frame;
    await new Promise((r) => setTimeout(r, 2000));
    const idle = (await dump(page)).frame - from;
    assert.ok(idle < 40, `${idle} frames in 2 s on a still menu`);
    // Screen rectangles are device pixels; the page's touches are CSS pixels.
    const tile = await middle(page, firstTile);
    await page.touchscreen.tap(tile.x / 3, tile.y / 3);
    d = await until(page, 'the board opens', (x) => x.activeScene === 'Game' && field(x, 'Game', 'Game', 'cellScreen'));
    // Sound held back again (as a phone does in the background) comes back at the next tap.
    const state = () => page.evaluate(() => Module.turneryAudioContext()?.state);
    assert.equal(await state(), 'running');
    await page.evaluate(() => Module.turneryAudioContext().suspend());
    assert.equal(await state(), 'suspended');
    const help = await middle(page, 'puzzle/PanelHelp/Card/B_Back_Help');
    await page.touchscreen.tap(help.x / 3, help.y / 3);
    d = await until(page, 'the help closes', (x) => object(x, 'puzzle/PanelHelp')?.shown === false);
    await page.waitForFunction(() => Module.turneryAudioContext().state === 'running', { timeout: 5000 });
    const zoom = component(d, 'PinchZoom').zoom;
    const c = field(d, 'Game', 'Game', 'cellScreen');
    await pinch(page, (c.x + 2 * c.stepX[0]) / 3, (c.y + 2 * c.stepY[1]) / 3, 120);
    d = await until(page, 'the pinch zooms in', (x) => component(x, 'PinchZoom').zoom < zoom * 0.9);
    await page.screenshot({ path: join(web, 'puzzle-phone-zoomed.png') });
    await page.keyboard.press('Escape');
    await until(page, 'Escape goes back to the level menu', (x) => x.activeScene === 'Menu');
  } finally {
    await browser.close();
  }
});

test('a browser without WebGL 2 is told so', async () => {
  const browser = await launchChromium(newProfile(), ['--disable-webgl2']);
  try {
    const page = await browser.newPage();
    await page.goto(`${base}/turnery/`);
    await page.waitForFunction(() => document.getElementById('cover').classList.contains('failed'), { timeout: 20000 });
    assert.match(await page.evaluate(() => document.getElementById('status').textContent), /WebGL 2/);
  } finally {
    await browser.close();
  }
});
