// What the browser test and the frame-time script share: headless Chromium on SwiftShader's WebGL 2 and
// finding an interface element in the page's turneryDump().
import puppeteer from 'puppeteer-core';

// Chromium from PATH (or TURNERY_CHROMIUM) on a profile folder of its own; `extra` flags after ours.
// The background-networking flags keep it from calling out on a closed network; --no-sandbox only
// for root, which the sandbox refuses.
export function launchChromium(profile, extra = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', ...extra];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.TURNERY_CHROMIUM || '/usr/bin/chromium', headless: true,
    userDataDir: profile, args });
}

// The dump's object at `path` ("carving/Top/Next"), or null.
export function object(d, path) {
  for (const scene of d.scenes) for (const o of scene.objects) if (o.path === path) return o;
  return null;
}

// The middle of an element's screen rectangle, in canvas pixels.
export function middleOf(o) {
  const [x, y, w, h] = o.screenRect;
  return { x: x + w / 2, y: y + h / 2 };
}
