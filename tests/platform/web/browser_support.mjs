// What the browser tests share: Chromium as a phone, the local server, the game's console kept per
// page, waits for its log lines, checks and pictures. Used by browser_test.mjs and
// browser_faults_test.mjs.
import { spawn } from 'node:child_process';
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
  last = '';
  check(ok, what, detail = '') {
    this.last = what;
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

const chromiumArgs = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-default-apps',
  '--autoplay-policy=user-gesture-required',
];
// Chromium refuses to start as root with its sandbox; a user's run keeps it.
if (process.getuid?.() === 0) chromiumArgs.push('--no-sandbox');

// Chromium is started here rather than by puppeteer, so its process group is known from the first
// moment: a browser that hangs while starting is killed like one that hangs later.
async function spawnChromium(profile) {
  const args = [...await puppeteer.defaultArgs({ headless: true, args: chromiumArgs, userDataDir: profile }), '--remote-debugging-port=0'];
  const child = spawn(findChromium(), args, { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const said = [];
  let endpoint = null;
  const listening = new Promise((resolve, reject) => {
    let pending = '';
    child.stderr.setEncoding('utf8');
    child.stderr.on('data', (text) => {
      const lines = (pending + text).split('\n');
      pending = lines.pop();
      for (const line of lines) {
        said.push(line);
        if (said.length > 8) said.shift();
        const ws = !endpoint && /^DevTools listening on (ws:\/\/\S+)/.exec(line);
        if (ws) resolve((endpoint = ws[1]));
      }
    });
    child.once('error', reject);
    child.once('exit', (code, signal) => {
      reject(new Error(`Chromium exited (${signal || 'code ' + code}) before it listened: ${said.join(' | ') || 'it said nothing'}`));
    });
  });
  return { child, listening, said };
}

// The server, and Chromium with a profile of its own, for a whole test run. Every call to the
// browser is bounded, the run as a whole gives up after $PH_WEB_TEST_LIMIT seconds (default
// limitSeconds, inside the test's CTest timeout), and a signal ends it too: each prints a FAIL line
// saying where the run stood (the last check, the last page's console), with `checks`' count under
// `summary`, and kills the browser's whole process group. close() ends the browser (politely, then
// the kill), the server and the profile.
export async function startBrowser(buildDir, shotsDir, { checks = new Checks(), summary = 'web', name = 'the browser test', limitSeconds = 2100 } = {}) {
  mkdirSync(shotsDir, { recursive: true });
  const fail = (what) => {
    checks.check(false, what);
    console.log(`${summary}: ${checks.passed} passed, ${checks.failed} failed`);
    process.exit(1);
  };
  for (const f of ['prankhouse.html', 'prankhouse.js', 'prankhouse.wasm', 'prankhouse.data']) {
    if (!statSync(path.join(buildDir, f), { throwIfNoEntry: false }))
      fail(`the browser build is there: no ${path.join(buildDir, f)} (cmake --preset web && cmake --build --preset web)`);
  }
  // Port 0: the system picks a free port, so two runs at once never clash.
  const server = await startServer(buildDir, 0);
  const profile = mkdtempSync(path.join(os.tmpdir(), 'prankhouse-web-'));
  const env = {
    browser: null, base: `http://127.0.0.1:${server.address().port}`, lab: null, shotsDir, checks,
    stage: 'starting Chromium', lastGame: null,
  };
  let chromium = null;
  let closed = false;
  // The whole group without waiting on it: a hung browser answers nothing.
  const kill = () => {
    const pid = chromium?.child.pid;
    if (!pid) return;
    try { process.kill(-pid, 'SIGKILL'); } catch {}
    try { process.kill(pid, 'SIGKILL'); } catch {}
  };
  const cleanUp = () => {
    if (closed) return;
    closed = true;
    clearTimeout(watchdog);
    kill();
    server.closeAllConnections?.();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  };
  env.where = () => {
    const parts = [env.stage];
    if (checks.last) parts.push(`last check "${checks.last}"`);
    const game = env.lastGame;
    if (game) parts.push(`last page ${game.address.replace(env.base + '/', '')} logged: ${lastLines(game)}`);
    if (chromium && !env.browser) parts.push(`Chromium said: ${chromium.said.join(' | ') || 'nothing'}`);
    return parts.join('; ');
  };
  const limit = Number(process.env.PH_WEB_TEST_LIMIT || limitSeconds);
  const watchdog = setTimeout(() => {
    console.log(`FAIL ${name} ran to its end: still running after ${limit} s (PH_WEB_TEST_LIMIT); the browser is killed; stopped at: ${env.where()}`);
    console.log(`${summary}: ${checks.passed} passed, ${checks.failed + 1} failed`);
    cleanUp();
    process.exit(1);
  }, limit * 1000);
  for (const sig of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.on(sig, () => {
      console.log(`FAIL ${name} ran to its end: stopped by ${sig} at: ${env.where()}`);
      console.log(`${summary}: ${checks.passed} passed, ${checks.failed + 1} failed`);
      cleanUp();
      process.exit(1);
    });
  }
  // However node leaves (an uncaught error too), no browser outlives it.
  process.on('exit', cleanUp);
  try {
    chromium = await spawnChromium(profile);
    let timer;
    const endpoint = await Promise.race([chromium.listening, new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`no DevTools address in 120 s; Chromium said: ${chromium.said.join(' | ') || 'nothing'}`)), 120000);
    })]).finally(() => clearTimeout(timer));
    // A single call (a screenshot of the phone's full canvas under load) may take long, never forever.
    env.browser = await puppeteer.connect({ browserWSEndpoint: endpoint, protocolTimeout: 600000 });
    env.lab = await env.browser.newPage();
    // One decoder for every measure of a picture: window.phPixels(base64 PNG, box) gives the pixels
    // of a part of it (box {x, y, w, h} in fractions; all of it without one) and its full size.
    await env.lab.evaluate(() => {
      window.phPixels = async (b64, box = null) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const b = box || { x: 0, y: 0, w: 1, h: 1 };
        const part = g.getImageData(Math.round(b.x * c.width), Math.round(b.y * c.height),
          Math.max(1, Math.round(b.w * c.width)), Math.max(1, Math.round(b.h * c.height)));
        return { data: part.data, width: c.width, height: c.height };
      };
    });
  } catch (e) {
    cleanUp();
    fail(`Chromium starts: ${e.message}`);
  }
  env.stage = 'the browser started';
  env.close = async () => {
    if (closed) return;
    // A polite close first, for 10 s at most, then the kill.
    await Promise.race([env.browser.close().catch(() => {}), sleep(10000)]);
    cleanUp();
  };
  return env;
}

// A page of the game with its console kept ({at, type, text}), so waits can look for the game's
// own log lines, and every resource the page failed to get (`failed`: "404 URL", "net::… URL").
export async function openGame(env, context, viewport, query = '', beforeLoad = null) {
  const at = `prankhouse.html${query} at ${viewport.width}x${viewport.height}`;
  env.stage = `opening ${at}`;
  const page = await context.newPage();
  await page.emulate({ viewport, userAgent: phoneAgent });
  const lines = [];
  const failed = [];
  page.on('console', (m) => lines.push({ at: Date.now(), type: m.type(), text: m.text(), url: m.location()?.url || '' }));
  page.on('pageerror', (e) => lines.push({ at: Date.now(), type: 'pageerror', text: 'pageerror: ' + e.message }));
  page.on('response', (r) => { if (r.status() >= 400) failed.push(`${r.status()} ${r.url()}`); });
  page.on('requestfailed', (r) => failed.push(`${r.failure()?.errorText || 'failed'} ${r.url()}`));
  if (beforeLoad) await beforeLoad(page);
  const address = `${env.base}/prankhouse.html${query}`;
  const game = { page, lines, failed, address, started: Date.now() };
  env.lastGame = game;
  await page.goto(address, { waitUntil: 'load', timeout: 120000 });
  env.stage = `last opened ${at}`;
  return game;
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

// The page's last console lines, for a failure line that says where the game stopped.
export const lastLines = (game, n = 6) => game.lines.slice(-n).map((l) => l.text).join(' | ') || '(the page logged nothing)';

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
    const c = await window.phPixels(b64, box);
    const d = c.data;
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

// Fingers on a page's touch screen, several at once, as the browser's own touch events (Chromium's
// debugging protocol). A press or a move lists every finger down; a lift or a cancel lists the
// fingers it takes away (listing those still down would lift them instead). Positions are page
// pixels; ids are the caller's (0 and up).
export async function touchScreen(page) {
  const cdp = await page.createCDPSession();
  const down = new Map();
  const point = (id) => ({ id, x: down.get(id).x, y: down.get(id).y, radiusX: 8, radiusY: 8, force: 1 });
  const send = (type, ids = [...down.keys()]) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: ids.map(point) });
  const screen = {
    held: () => [...down.keys()],
    async down(id, x, y) {
      down.set(id, { x: Math.round(x), y: Math.round(y) });
      await send('touchStart');
    },
    async move(id, x, y) {
      if (!down.has(id)) throw new Error(`finger ${id} moved but is not down`);
      down.set(id, { x: Math.round(x), y: Math.round(y) });
      await send('touchMove');
    },
    async up(id) {
      if (!down.has(id)) throw new Error(`finger ${id} lifted but is not down`);
      await send('touchEnd', [id]);
      down.delete(id);
    },
    // The browser takes every finger away (a system gesture, a call coming in).
    async cancel() {
      if (down.size) await send('touchCancel', []);
      down.clear();
    },
    async tap(x, y, holdMs = 100, id = 9) {
      await screen.down(id, x, y);
      await sleep(holdMs);
      await screen.up(id);
    },
    // A finger already down slides to (x, y) in `steps` moves over `ms`.
    async slide(id, x, y, ms, steps = Math.max(1, Math.round(ms / 30))) {
      const from = down.get(id);
      for (let i = 1; i <= steps; ++i) {
        await sleep(ms / steps);
        await screen.move(id, from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps);
      }
    },
    async close() {
      if (down.size) await screen.cancel().catch(() => {});
      await cdp.detach().catch(() => {});
    },
  };
  return screen;
}
