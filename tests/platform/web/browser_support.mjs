// What the browser tests share: Chromium as a phone, the local server, the game's console kept per
// page, waits for its log lines, checks and pictures. Used by browser_faults_test.mjs;
// browser_test.mjs takes its viewports and pictures from here.
import { mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { startServer } from '../../../tools/web/serve.mjs';

export const landscape = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true };
export const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const phoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function options(argv) {
  const opt = (name, fallback) => {
    const i = argv.indexOf(name);
    return i >= 0 ? argv[i + 1] : fallback;
  };
  return { buildDir: path.resolve(opt('--build', 'build/web')), shotsDir: path.resolve(opt('--shots', 'build/web-shots')), only: opt('--only', '') };
}

export class Checks {
  passed = 0;
  failed = 0;
  check(ok, what, detail = '') {
    if (ok) ++this.passed;
    else ++this.failed;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
    return ok;
  }
}

function findChromium() {
  if (process.env.PH_CHROMIUM) return process.env.PH_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, 'chromium');
    try {
      if (statSync(p).isFile()) return p;
    } catch {}
  }
  throw new Error('no chromium on the PATH (scripts/web-deps installs Debian\'s); or set PH_CHROMIUM');
}

// The server and a browser with a profile of its own; close() ends both and removes the profile.
export async function startBrowser(buildDir, shotsDir) {
  mkdirSync(shotsDir, { recursive: true });
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-default-apps',
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox; a user's run keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const server = await startServer(buildDir, 0);
  const profile = mkdtempSync(path.join(os.tmpdir(), 'prankhouse-web-'));
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile, protocolTimeout: 0 });
  const base = `http://127.0.0.1:${server.address().port}`;
  const lab = await browser.newPage();
  return {
    browser,
    base,
    lab,
    shotsDir,
    async close() {
      await browser.close().catch(() => {});
      server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the game with its console kept ({at, type, text}), so waits can look for the game's
// own log lines.
export async function openGame(env, context, viewport, query = '', beforeLoad = null) {
  const page = await context.newPage();
  await page.emulate({ viewport, userAgent: phoneAgent });
  const lines = [];
  page.on('console', (m) => lines.push({ at: Date.now(), type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => lines.push({ at: Date.now(), type: 'pageerror', text: 'pageerror: ' + e.message }));
  if (beforeLoad) await beforeLoad(page);
  const started = Date.now();
  await page.goto(`${env.base}/prankhouse.html${query}`, { waitUntil: 'load' });
  return { page, lines, started };
}

export async function waitForLine(game, pattern, timeoutMs, since = 0) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const hit = game.lines.find((l) => l.at >= since && pattern.test(l.text));
    if (hit) return hit;
    if (Date.now() > until) return null;
    await sleep(250);
  }
}

export const lastLines = (game, n = 6) => game.lines.slice(-n).map((l) => l.text).join(' | ');

// A scenario or automatic run is over once its result lines are in the title.
export async function waitForResults(game, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const title = await game.page.title();
    if (/scenario .*: \d+ passed|^prankhouse: |failed \(exit code/.test(title)) return title;
    await sleep(1000);
  }
  return null;
}

// Size, number of colours, spread of brightness, and the share of pixels near a colour, of a PNG
// (or of a part of it: box {x, y, w, h} in fractions of the picture).
export async function picture(env, png, near = null, box = null) {
  return env.lab.evaluate(async (b64, near, box) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const b = box || { x: 0, y: 0, w: 1, h: 1 };
    const d = g.getImageData(Math.round(b.x * c.width), Math.round(b.y * c.height),
      Math.max(1, Math.round(b.w * c.width)), Math.max(1, Math.round(b.h * c.height))).data;
    const colours = new Set();
    let sum = 0;
    let sum2 = 0;
    let nearCount = 0;
    const n = d.length / 4;
    for (let i = 0; i < d.length; i += 4) {
      colours.add(((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4));
      const y = 0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2];
      sum += y;
      sum2 += y * y;
      if (near && Math.abs(d[i] - near[0]) < 24 && Math.abs(d[i + 1] - near[1]) < 24 && Math.abs(d[i + 2] - near[2]) < 24) ++nearCount;
    }
    const mean = sum / n;
    return { width: c.width, height: c.height, colours: colours.size, mean, spread: Math.sqrt(Math.max(0, sum2 / n - mean * mean)), near: nearCount / n };
  }, png.toString('base64'), near, box);
}

export async function shot(env, page, name) {
  const png = await page.screenshot({ type: 'png' });
  writeFileSync(path.join(env.shotsDir, name), png);
  return png;
}

export const notBlank = (p) => p.colours >= 16 && p.spread >= 8;
