// The browser build in a real browser: Debian's Chromium, headless, driven over its debugging
// protocol (puppeteer-core), as a phone: 915x412 landscape at a device pixel ratio of 2.6 with
// touch, then 390x844 portrait. It accepts the privacy panel with a touch, checks the main menu's
// picture, plays level 1 to its complete panel with ?autoplay=1, reloads and finds level 2 open,
// checks that a browser refusing storage plays on and says so, and saves every picture it checked.
//
// Usage: node tests/platform/web/browser_test.mjs [--build build/web] [--shots build/web-shots]
//        [--no-autoplay] [--figures]   (also: download sizes, load times, the house walk's frame rate, memory)
// Chromium: $PH_CHROMIUM, else `chromium` on the PATH. Every wait is bounded; the whole run gives up
// after $PH_WEB_TEST_LIMIT seconds (default 2100, inside CTest's 2400), and the browser is always
// killed on the way out.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import {
  Checks, landscape, lastLines, notBlank, openGame as openPage, picture as lookAt, portrait, shot as saveShot,
  startBrowser, waitForLine,
} from './browser_support.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const buildDir = path.resolve(opt('--build', 'build/web'));
const shotsDir = path.resolve(opt('--shots', 'build/web-shots'));
const figures = args.includes('--figures');
// Level 1 by the automatic player takes minutes of software-rendered frames at the phone's size.
const autoplay = !args.includes('--no-autoplay');
const autoplayTimeout = Number(process.env.PH_WEB_AUTOPLAY_TIMEOUT || 1200) * 1000;
const checks = new Checks();
const check = (ok, what, detail = '') => checks.check(ok, what, detail);
const figure = (line) => console.log(`figure: ${line}`);

const desktopPage = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false, isLandscape: true };

// A page of the game with its console kept, so waits can look for the game's own log lines.
const openGame = (context, viewport, query = '', beforeLoad = null) => openPage(env, context, viewport, query, beforeLoad);

// What the game's tab holds: its wasm and JS heaps, the browser's own count for the page (cross-origin
// isolation, which the game's threads need anyway, lets the page ask), and the resident memory of
// the renderer processes (the largest is the game's) and of the GPU process that draws for it.
async function tabMemory(page) {
  const mib = (b) => `${(b / 1048576).toFixed(0)} MiB`;
  const wasm = await page.evaluate(() => (typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : 0));
  const m = await page.metrics();
  const ua = await Promise.race([
    page.evaluate(async () => (self.crossOriginIsolated && performance.measureUserAgentSpecificMemory
      ? (await performance.measureUserAgentSpecificMemory()).bytes : -1)),
    new Promise((r) => setTimeout(() => r(-2), 60000)),
  ]).catch(() => -3);
  const rss = (pid) => {
    try {
      return Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) * 1024;
    } catch {
      return 0;
    }
  };
  let procs = 'processes unknown';
  try {
    const cdp = await browser.target().createCDPSession();
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    await cdp.detach();
    const of = (type) => processInfo.filter((p) => p.type === type).map((p) => rss(p.id));
    procs = `renderer RSS ${mib(Math.max(0, ...of('renderer')))}, GPU process RSS ${mib(Math.max(0, ...of('GPU')))}`;
  } catch (e) {
    procs = `processes unknown (${e.message})`;
  }
  const uaText = ua >= 0 ? mib(ua) : ua === -2 ? 'no answer in 60 s' : 'not offered';
  return `wasm heap ${mib(wasm)}, JS heap ${(m.JSHeapUsedSize / 1048576).toFixed(1)} MiB, page by measureUserAgentSpecificMemory ${uaText}, ${procs}`;
}

// Screenshots are looked at in a blank page of the browser's own (env.lab).
const picture = (png, near = null) => lookAt(env, png, near);
const shot = (page, name) => saveShot(env, page, name);
const acceptGreen = [32, 128, 64];
const buttonBlue = [28, 102, 194];  // the menu buttons (Next, Home)
const panelGold = [255, 217, 77];   // the complete panel's level and coins

// The page caps the drawing buffer (shell.html): at most about 1280x720's pixels and twice the page,
// never less than the page, in the page's shape. Returns what is wrong with "Desktop: window WxH".
const drawCap = 1280 * 720;
function cappedCanvas(line, view) {
  const m = /window (\d+)x(\d+)/.exec(line?.text || '');
  if (!m) return 'no "Desktop: window" line';
  const [w, h] = [Number(m[1]), Number(m[2])];
  const ratio = w / view.width;
  const wanted = Math.min(view.deviceScaleFactor, 2, Math.max(1, Math.sqrt(drawCap / (view.width * view.height))));
  if (w * h > drawCap) return `${w}x${h} is more than ${drawCap} pixels`;
  if (Math.abs(h / view.height - ratio) > 0.01) return `${w}x${h} is not the page's shape`;
  if (ratio < wanted - 0.02 || ratio > wanted + 0.001) return `${w}x${h} draws at ${ratio.toFixed(3)} page pixels, not ${wanted.toFixed(3)}`;
  return '';
}

// The server on a free port and Chromium, killed on every way out (limit, signal, error).
const env = await startBrowser(buildDir, shotsDir, { checks, summary: 'web', name: 'the browser test', limitSeconds: 2100 });
const browser = env.browser;
let code = 1;
try {
  const context = browser.defaultBrowserContext();

  // --- Landscape: the first visit, the privacy panel and the main menu.
  let game = await openGame(context, landscape);
  const menu = await waitForLine(game, /Web: first main menu frame/, 180000);
  if (!check(menu !== null, 'landscape: the main menu comes up within 180 s', menu ? '' : lastLines(game))) throw new Error('no menu');
  const canvasLine = game.lines.find((l) => /Desktop: window \d+x\d+/.test(l.text));
  const landscapeWrong = cappedCanvas(canvasLine, landscape);
  check(!landscapeWrong, 'landscape: the canvas draws at the capped pixel ratio (1280x720\'s pixels at most, scaled to the page)', landscapeWrong || canvasLine.text);
  const canvasSize = /window (\d+x\d+)/.exec(canvasLine?.text || '')?.[1];
  const firstFrame = await game.page.evaluate(() => window.phFirstFrameMs);
  figure(`page load to first frame ${firstFrame?.toFixed(0)} ms, to first main menu frame ${menu.at - game.started} ms (landscape ${canvasSize} for a 2379x1071 screen, software WebGL)`);
  await new Promise((r) => setTimeout(r, 1500));
  let p = await picture(await shot(game.page, 'landscape-privacy.png'), acceptGreen);
  check(notBlank(p) && p.near > 0.005, 'landscape: the privacy panel is drawn', JSON.stringify(p));
  // Everything the page asks for is in the build: the browser's own asks (an icon) included.
  const failedLoads = game.lines.filter((l) => /Failed to load resource/.test(l.text)).map((l) => `${l.text} (${l.url})`);
  check(game.failed.length === 0 && failedLoads.length === 0, 'landscape: the page load logs no failed resource',
    [...game.failed, ...failedLoads].join(' | '));

  // A finger on the Accept button (lower right of the panel): the ads wait for it, then start.
  check(game.lines.some((l) => /privacy terms are not accepted yet/.test(l.text)), 'landscape: nothing is shown before the privacy terms are accepted');
  // What the page's own handlers did with the touch, seen after them (the window's bubbling phase):
  // the game's touch handler runs in the event and takes it, so the browser makes no mouse click of it.
  await game.page.evaluate(() => {
    window.phTouchSeen = [];
    for (const type of ['touchstart', 'touchend', 'mousedown', 'mouseup'])
      window.addEventListener(type, (e) => window.phTouchSeen.push({ type, taken: e.defaultPrevented }));
  });
  const tapped = Date.now();
  // A finger's tap: down, a few frames, up (a down and up in one frame is no person's tap).
  await game.page.touchscreen.touchStart(Math.round(landscape.width * 0.62), Math.round(landscape.height * 0.68));
  await new Promise((r) => setTimeout(r, 120));
  await game.page.touchscreen.touchEnd();
  const accepted = await waitForLine(game, /_ShowBannerAd/, 60000);
  check(accepted !== null && accepted.at >= tapped, 'landscape: a touch on Accept accepts the privacy terms', accepted?.text);
  if (accepted) figure(`the touch answered ${accepted.at - tapped} ms after it began (held 120 ms)`);
  const seen = await game.page.evaluate(() => window.phTouchSeen);
  check(seen.length === 2 && seen.every((e) => e.type.startsWith('touch') && e.taken),
    'landscape: the game takes the touch as it happens (the browser makes no mouse click of it)', JSON.stringify(seen));
  await new Promise((r) => setTimeout(r, 2000));
  const after = await picture(await shot(game.page, 'landscape-menu.png'), acceptGreen);
  check(notBlank(after) && after.colours > p.colours, 'landscape: the main menu is drawn past the privacy panel', JSON.stringify(after));
  if (figures) figure(`tab memory at the main menu: ${await tabMemory(game.page)}`);
  await game.page.close();

  // --- Level 1 by the automatic player, to its complete panel.
  if (autoplay) {
  game = await openGame(context, landscape, '?autoplay=1');
  const t0 = Date.now();
  let title = '';
  while (Date.now() - t0 < autoplayTimeout) {
    title = await game.page.title();
    if (/level 1: /.test(title) || /prankhouse: /.test(title)) break;
    await new Promise((r) => setTimeout(r, 2000));
  }
  const results = await game.page.$eval('#results', (e) => e.textContent).catch(() => '');
  check(/level 1: completed/.test(title) && /level 1: completed/.test(results),
    'autoplay=1: level 1 is completed (title and #results)',
    title && /level 1: |prankhouse: /.test(title) ? title : `no result after ${autoplayTimeout / 1000} s; last lines: ${lastLines(game)}`);
  // The page ends on the level's complete panel (the player's Home left a loading panel behind it).
  await new Promise((r) => setTimeout(r, 1000));
  const donePng = await shot(game.page, 'landscape-level1-done.png');
  p = await picture(donePng, buttonBlue);
  const gold = await picture(donePng, panelGold);
  check(notBlank(p) && p.near > 0.02 && gold.near > 0.0005, 'autoplay=1: the page ends on level 1\'s complete panel (its buttons and gold lines)',
    JSON.stringify({ ...p, gold: gold.near }));
  figure(`level 1 by the automatic player: ${((Date.now() - t0) / 1000).toFixed(0)} s in the page`);
  await game.page.close();
  }

  // --- A reload finds level 2 open: the progress was kept in the browser.
  game = await openGame(context, landscape);
  const progress = await waitForLine(game, /Web: saved progress: levels 1 to \d+ open/, 180000);
  check(progress && (!autoplay || !/levels 1 to 1 open/.test(progress.text)), autoplay ? 'reload: level 2 is open' : 'reload: the saved progress is read',
    progress ? progress.text : `no saved-progress line within 180 s; last lines: ${lastLines(game)}`);
  const banner = await waitForLine(game, /_ShowBannerAd/, 180000);
  check(banner !== null && !game.lines.some((l) => /privacy terms are not accepted yet/.test(l.text)),
    'reload: the privacy terms stay accepted');
  await new Promise((r) => setTimeout(r, 1500));
  p = await picture(await shot(game.page, 'landscape-reload-menu.png'));
  check(notBlank(p), 'reload: the main menu is drawn', JSON.stringify(p));
  await game.page.close();

  // --- Portrait: the page reports the portrait screen to the game.
  game = await openGame(context, portrait);
  if (!await waitForLine(game, /Web: first main menu frame/, 180000)) check(false, 'portrait: the main menu comes up within 180 s', lastLines(game));
  const pw = game.lines.find((l) => /Desktop: window \d+x\d+/.test(l.text));
  const pm = /window (\d+)x(\d+)/.exec(pw?.text || '');
  const portraitWrong = cappedCanvas(pw, portrait) || (Number(pm[1]) < Number(pm[2]) ? '' : 'not upright');
  check(!portraitWrong, 'portrait: the game sees a portrait screen at the capped pixel ratio', portraitWrong || pw.text);
  await new Promise((r) => setTimeout(r, 1500));
  p = await picture(await shot(game.page, 'portrait-menu.png'));
  check(notBlank(p), 'portrait: the menu is drawn, not blank', JSON.stringify(p));
  await game.page.close();

  // --- A browser that refuses storage: the game plays from memory and says so once.
  const refusing = await browser.createBrowserContext();
  game = await openGame(refusing, landscape, '', (page) => page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('storage refused', 'SecurityError'); } });
  }));
  if (!await waitForLine(game, /Web: first main menu frame/, 180000)) check(false, 'no storage: the main menu comes up within 180 s', lastLines(game));
  const note = await game.page.$eval('#note', (e) => (e.hidden ? '' : e.textContent)).catch(() => '');
  check(/this session only/.test(note), 'no storage: the page says progress lasts this session only', note);
  check(game.lines.some((l) => /Saved store: this browser refuses to store data/.test(l.text)), 'no storage: the log says it once');
  await shot(game.page, 'landscape-no-storage.png');
  await game.page.close();
  await refusing.close();

  if (figures) {
    // The house walk (bench/house_walk_window.scn) as fast as it draws: on the phone in landscape,
    // and in a 1280x720 desktop page, the desktop window's bench size (bench/house_walk_web.sh runs both).
    for (const [what, view] of [['the phone, landscape', landscape], ['a 1280x720 page', desktopPage]]) {
      game = await openGame(context, view, '?scenario=house_walk_window');
      const done = await waitForLine(game, /Desktop: \d+ frames/, 900000);
      const size = /window (\d+x\d+)/.exec(game.lines.find((l) => /Desktop: window \d+x\d+/.test(l.text))?.text || '')?.[1];
      figure(`house walk in headless Chromium (SwiftShader WebGL 2), ${what}, canvas ${size}: ${done ? done.text.replace(/^\[[^\]]*\] I /, '') : 'did not finish'}`);
      if (done) figure(`tab memory after the house walk (${what}): ${await tabMemory(game.page)}`);
      await game.page.close();
    }
    const sizes = ['prankhouse.wasm', 'prankhouse.js', 'prankhouse.worker.js', 'prankhouse.data', 'prankhouse.html', 'prankhouse-scenarios.data']
      .map((f) => {
        const b = readFileSync(path.join(buildDir, f));
        return `${f} ${(b.length / 1024).toFixed(0)} KiB (gzip ${(gzipSync(b, { level: 9 }).length / 1024).toFixed(0)} KiB)`;
      });
    figure(`download: ${sizes.join(', ')}`);
  }
  code = checks.failed === 0 ? 0 : 1;
} catch (e) {
  check(false, 'the browser test ran to its end', e.stack || String(e));
} finally {
  await env.close();
}
console.log(`web: ${checks.passed} passed, ${checks.failed} failed`);
console.log(`pictures in ${shotsDir}`);
process.exit(checks.failed === 0 && code === 0 ? 0 : 1);
