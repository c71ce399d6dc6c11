// How long the games' frames take in headless Chromium (SwiftShader's WebGL 2), screen by screen:
// node web/test/frame-times.mjs [WxH ...] (after ./run web). Prints the median, 99th percentile and
// longest frame in milliseconds of the game's own frame function, for frames the game ran.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, middleOf, object } from './chromium.mjs';
import { serve } from '../serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const sizes = process.argv.slice(2).length ? process.argv.slice(2) : ['390x844', '1280x720'];
const server = await serve(process.env.TURNERY_WEB_DIR || join(root, 'build/web'), 0);
const base = `http://127.0.0.1:${server.address().port}`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));


// The game's frame function times over `seconds` of `act`, and the page's frame intervals (what the
// player sees: the browser's animation frames, the drawing in the GPU process included).
async function measure(page, seconds, act) {
  await page.evaluate(() => {
    Module.turneryFrameTimes(true);
    window.turneryIntervals = [];
    let last = performance.now();
    const step = (t) => {
      window.turneryIntervals.push(t - last);
      last = t;
      if (window.turneryIntervals) window.turneryRaf = requestAnimationFrame(step);
    };
    window.turneryRaf = requestAnimationFrame(step);
  });
  const end = Date.now() + seconds * 1000;
  if (act) await act(end);
  else await sleep(seconds * 1000);
  return page.evaluate(() => {
    cancelAnimationFrame(window.turneryRaf);
    const iv = window.turneryIntervals.slice(1).sort((a, b) => a - b);
    const at = (q) => iv[Math.min(iv.length - 1, Math.floor(q * iv.length))];
    return { ...Module.turneryFrameTimes(true), pageMedian: at(0.5), pageP99: at(0.99) };
  });
}

async function middle(page, path) {
  for (;;) {
    const d = await page.evaluate(() => window.turneryDump());
    const o = d && object(d, path);
    if (o && o.shown) return middleOf(o);
    await sleep(100);
  }
}

const rows = [];
for (const size of sizes) {
  const [w, h] = size.split('x').map(Number);
  const profile = mkdtempSync(join(tmpdir(), 'turnery-frames-'));
  const browser = await launchChromium(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: w, height: h });
    await page.goto(`${base}/turnery/`);
    await page.waitForFunction(() => document.getElementById('cover').classList.contains('gone'), { timeout: 60000 });
    await sleep(1000);
    rows.push([size, 'lathe menu', await measure(page, 4)]);
    const play = await middle(page, 'menu/Play');
    await page.mouse.click(play.x, play.y);
    await sleep(2500);
    rows.push([size, 'carving, a stroke', await measure(page, 4, async (end) => {
      await page.mouse.move(w * 0.42, h * 0.75);
      await page.mouse.down();
      while (Date.now() < end) {
        const t = (end - Date.now()) / 4000;
        await page.mouse.move(w * (0.3 + 0.3 * t), h * (0.48 + 0.05 * t));
        await sleep(30);
      }
      await page.mouse.up();
    })]);
    const next = await middle(page, 'carving/Top/Next');
    await page.mouse.click(next.x, next.y);
    await sleep(3000);
    rows.push([size, 'showcase, turning', await measure(page, 4, async (end) => {
      await page.mouse.move(w * 0.3, h * 0.35);
      await page.mouse.down();
      let i = 0;
      while (Date.now() < end) {
        await page.mouse.move(w * (0.3 + 0.4 * Math.abs(Math.sin(i++ / 20))), h * 0.35);
        await sleep(30);
      }
      await page.mouse.up();
    })]);
    await page.goto(`${base}/turnery-puzzle/`);
    await page.waitForFunction(() => document.getElementById('cover').classList.contains('gone'), { timeout: 60000 });
    await sleep(1000);
    rows.push([size, 'level menu, dragging', await measure(page, 4, async (end) => {
      await page.mouse.move(w * 0.5, h * 0.8);
      await page.mouse.down();
      let i = 0;
      while (Date.now() < end) {
        await page.mouse.move(w * 0.5, h * (0.5 + 0.3 * Math.cos(i++ / 15)));
        await sleep(30);
      }
      await page.mouse.up();
    })]);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
server.close();
const f = (v) => (v ?? 0).toFixed(1).padStart(7);
console.log('size      screen                 frames  game median  p99  max   page interval median  p99 (ms)');
for (const [size, screen, t] of rows)
  console.log(`${size.padEnd(9)} ${screen.padEnd(22)} ${String(t.frames).padStart(6)} ${f(t.median)} ${f(t.p99)} ${f(t.max)}   ${f(t.pageMedian)} ${f(t.pageP99)}`);
