// The browser build's faults and phone cases in headless Chromium as a phone:
//  - bad-data: a scene file that fails to load gives the desktop's error lines in the console and
//    the page's error panel, and the scene shown stays (scenario web_bad_data);
//  - storage: copies to IndexedDB that fail (the quota used up) are reported once and retried; once
//    they go through again the stored files are the game's, and a reload finds every saved key;
//  - tabs: a second tab starts from the saved progress and says once that it does not save, the
//    first keeps saving, and once the first is closed a new tab saves again;
//  - turn: level 1 held upright shows the "turn your phone" panel and holds the game (scenario
//    web_turn_phone); in a game played by touch to level 1 (its interstitial closed by a touch on
//    its close button, the opening cut scene skipped) the level plays: its time runs and the stick
//    walks the player; the canvas turns upright with the page and the game is held, a tap goes full
//    screen and asks for landscape, and turned back in full screen the canvas turns with it and the
//    level plays on; the page hidden (another tab in front) pauses the level, flushes the store to
//    the browser's storage and holds the game, and shown again a touch on Resume plays on;
//  - resize: a scenario run's screen follows the page turned upright and back (web_follow_page),
//    unless the scenario set its own (web_screen_holds);
//  - menu: the menus held upright ask to turn the phone too; the page turned in full screen turns the
//    canvas with it, and the privacy panel takes a tap,
//    and the test banner stays clear of the coin counter (upright, the panel covers the counter).
// Pictures go to build/web-shots/faults-*.png.
//
// Usage: node tests/platform/web/browser_faults_test.mjs [--build build/web] [--shots build/web-shots]
//        [--only bad-data|storage|tabs|turn|resize|menu]
import {
  Checks, landscape, lastLines, notBlank, openGame, options, picture, portrait, shot, sleep, startBrowser,
  waitForLine, waitForResults,
} from './browser_support.mjs';

const opts = options(process.argv.slice(2));
const t = new Checks();
const env = await startBrowser(opts.buildDir, opts.shotsDir, { checks: t, summary: 'web faults', name: 'the faults test', limitSeconds: 1700 });
const acceptGreen = [32, 128, 64];
const bannerFill = [250, 245, 219];
const adFill = [20, 25, 45];  // the sandbox interstitial's ground

// Every file of the saved store's folder in the page's memory against what IndexedDB holds.
async function storedVersusMemory(page) {
  return page.evaluate(async () => {
    const FS = Module.FS;
    const files = {};
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const p = dir + '/' + name;
        if (FS.isDir(FS.stat(p).mode)) walk(p);
        else files[p] = FS.readFile(p);
      }
    };
    walk('/data');
    const db = await new Promise((resolve, reject) => {
      const r = indexedDB.open('/data');
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const stored = {};
    if (db.objectStoreNames.contains('FILE_DATA')) {
      await new Promise((resolve, reject) => {
        const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = (e) => {
          const c = e.target.result;
          if (!c) return resolve();
          if (c.value.contents) stored[c.key] = c.value.contents;
          c.continue();
        };
        cursor.onerror = () => reject(cursor.error);
      });
    }
    db.close();
    const same = (a, b) => a && b && a.length === b.length && a.every((x, i) => x === b[i]);
    const names = Object.keys(files);
    // A short fingerprint of what IndexedDB holds, to see that a copy changed it.
    let digest = 0;
    for (const n of Object.keys(stored).sort()) for (const b of stored[n]) digest = (digest * 31 + b) >>> 0;
    return { files: names.length, differ: names.filter((n) => !same(files[n], stored[n])), digest };
  });
}

// Waits until IndexedDB holds exactly the game's files; returns the last comparison.
async function waitStored(page, timeoutMs) {
  const until = Date.now() + timeoutMs;
  let r;
  do {
    r = await storedVersusMemory(page);
    if (r.files > 0 && r.differ.length === 0) return r;
    await sleep(500);
  } while (Date.now() < until);
  return r;
}

// Waits until the canvas is wide (or tall): software WebGL draws slowly, and the page's resize is
// handled between long frames.
async function canvasTurned(page, wide, timeoutMs = 90000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const [w, h] = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (wide ? w > h : h > w) return [w, h];
    await sleep(500);
  }
  return null;
}

const errorPanel = (page) => page.$eval('#errors', (e) => (e.hidden ? '' : e.textContent)).catch(() => '');
const notePanel = (page) => page.$eval('#note', (e) => (e.hidden ? '' : e.textContent)).catch(() => '');
const tapAccept = (game, vp) => game.page.touchscreen.tap(Math.round(vp.width * 0.62), Math.round(vp.height * 0.68));
// A finger on Accept until the game answers (a loaded machine may show the panel late).
async function acceptTerms(game, vp) {
  for (let i = 0; i < 4; ++i) {
    const tapped = Date.now();
    await tapAccept(game, vp);
    if (await waitForLine(game, /_ShowBannerAd/, 15000, tapped)) return true;
  }
  return false;
}
const tapClaim = (game, vp) => game.page.touchscreen.tap(Math.round(vp.width * 0.5), Math.round(vp.height * 0.745));
// What the game reports of itself (PageStatus): scene, game time, time scale, frame, screen, camera.
const status = (page) => page.evaluate(() => (Module.gameStatus ? Module.gameStatus() : null));
// The game's status now and after `ms` of real time.
async function over(page, ms) {
  const from = await status(page);
  await sleep(ms);
  const to = await status(page);
  return { from, to, gameTime: to.gameTime - from.gameTime, frames: to.frame - from.frame };
}
// Waits until the game's status meets `ok`; the status then, or null.
async function statusWhen(page, ok, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const s = await status(page);
    if (s && s.screen && ok(s)) return s;
    await sleep(500);
  }
  return null;
}
const moved = (a, b) => Math.hypot(b.camera[0] - a.camera[0], b.camera[2] - a.camera[2]);
// A finger on the play scene's move stick (its centre 170 units in from the bottom left corner of
// the 720-unit-high layout), pushed forward and held.
async function pushStick(page, vp, ms) {
  const k = vp.height / 720;
  const x = Math.round(170 * k);
  const y = Math.round(vp.height - 170 * k);
  await page.touchscreen.touchStart(x, y);
  const until = Date.now() + ms;
  for (let i = 1; Date.now() < until; ++i) {
    await page.touchscreen.touchMove(x, y - Math.min(i * 8, Math.round(100 * k)));
    await sleep(100);
  }
  await page.touchscreen.touchEnd();
}
// A level that plays on: its time runs, the stick walks the player and the picture is the level's.
async function playsOn(game, vp, what, shotName) {
  const run = await over(game.page, 2500);
  t.check(run.to.scene === 'GamePlay' && run.to.timeScale === 1 && run.gameTime > 0.5, `${what}: the level's time runs`, JSON.stringify(run));
  const before = await status(game.page);
  await pushStick(game.page, vp, 2500);
  await sleep(500);
  const after = await status(game.page);
  t.check(before.camera && after.camera && moved(before, after) > 0.3, `${what}: the player walks on the stick`, JSON.stringify({ before, after }));
  const p = await picture(env, await shot(env, game.page, shotName), adFill);
  t.check(notBlank(p) && p.near < 0.3, `${what}: the picture is the level`, JSON.stringify(p));
}
const count = (game, pattern) => game.lines.filter((l) => pattern.test(l.text)).length;

const cases = {
  // The same lines the desktop prints for tests/platform/web/scenarios/web_bad_data.scn.
  async 'bad-data'() {
    const game = await openGame(env, env.browser.defaultBrowserContext(), landscape, '?scenario=web_bad_data');
    const title = await waitForResults(game, 300000);
    t.check(/web_bad_data\.scn: 6 passed, 0 failed/.test(title || ''), 'bad-data: the game goes on in the scene it showed', title || lastLines(game));
    const desktop = [
      'E scenes/Broken.json: object "Door", component PathFollower, field "waypoints": missing reference "#nowhere": no object in this scene has that id; fix the reference ("#id", "Root/Child", "./Child", "../Sibling") or set it to null',
      'E Scene "Broken" not loaded (1 error); scene "Start" stays',
    ];
    const panel = await errorPanel(game.page);
    for (const line of desktop) {
      const inConsole = game.lines.some((l) => l.type === 'error' && l.text.replace(/^\[[^\]]*\] /, '') === line);
      const inPanel = panel.split('\n').some((l) => l.replace(/^\[[^\]]*\] /, '') === line);
      t.check(inConsole && inPanel, `bad-data: console and error panel show "${line.slice(0, 60)}…"`, `console ${inConsole}, panel ${inPanel}`);
    }
    const p = await picture(env, await shot(env, game.page, 'faults-bad-data.png'), [120, 0, 0]);
    t.check(p.near > 0.01, 'bad-data: the error panel is on the page', JSON.stringify(p));
    await game.page.close();
  },

  async storage() {
    const context = await env.browser.createBrowserContext();
    const game = await openGame(env, context, landscape, '', (page) => page.evaluateOnNewDocument(() => {
      // IndexedDB refuses every write while phFailWrites is set, as a full disk's quota does.
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...a) {
        if (window.phFailWrites) throw new DOMException('the quota is used up', 'QuotaExceededError');
        return put.apply(this, a);
      };
    }));
    if (!t.check(await waitForLine(game, /Web: first main menu frame/, 180000), 'storage: the main menu comes up', lastLines(game))) return;
    await sleep(1500);
    await game.page.evaluate(() => { window.phFailWrites = true; });
    t.check(await acceptTerms(game, landscape), 'storage: a touch accepts the privacy terms');
    const failed = await waitForLine(game, /Saved store: copying to the browser's storage failed \(QuotaExceededError/, 30000);
    t.check(failed && failed.type === 'error', 'storage: a failed copy is reported as an error', failed?.text || lastLines(game));
    await sleep(2000);  // several more tries fail meanwhile
    t.check(count(game, /copying to the browser's storage failed/) === 1, 'storage: the failure is reported once, not at every try');
    t.check(/copying to the browser's storage failed/.test(await errorPanel(game.page)), 'storage: the error panel shows it');
    t.check(!game.lines.some((l) => l.type === 'pageerror'), 'storage: the page raises no script error', game.lines.filter((l) => l.type === 'pageerror').map((l) => l.text).join(' | '));
    const behind = await storedVersusMemory(game.page);
    t.check(behind.differ.length > 0, 'storage: meanwhile the browser\'s storage is behind the game', JSON.stringify(behind));
    await shot(env, game.page, 'faults-storage-failing.png');
    await game.page.evaluate(() => { window.phFailWrites = false; });
    const again = await waitForLine(game, /Saved store: copied to the browser's storage again/, 30000);
    t.check(again !== null, 'storage: once writes go through, the copy is made again', lastLines(game));
    const stored = await waitStored(game.page, 10000);
    t.check(stored.differ.length === 0, 'storage: IndexedDB holds every file of the store as the game has it', JSON.stringify(stored));
    const reloaded = Date.now();
    await game.page.reload({ waitUntil: 'load' });
    const progress = await waitForLine(game, /Web: saved progress/, 180000, reloaded);
    await waitForLine(game, /_ShowBannerAd/, 60000, reloaded);
    const after = game.lines.filter((l) => l.at >= reloaded);
    t.check(progress && after.some((l) => /Saved store: saved in this browser/.test(l.text)), 'storage: a reload is this tab again, saving (not "another tab")', after.filter((l) => /Saved store:/.test(l.text)).map((l) => l.text).join(' | '));
    t.check(!after.some((l) => /privacy terms are not accepted yet/.test(l.text)), 'storage: the reload finds the key saved while writes failed (privacy accepted)');
    const fresh = await storedVersusMemory(game.page);
    t.check(fresh.differ.length === 0 || fresh.files === stored.files, 'storage: the reload read back the same files', JSON.stringify(fresh));
    await sleep(1500);
    await shot(env, game.page, 'faults-storage-reloaded.png');
    await game.page.close();
    await context.close();
  },

  async tabs() {
    const context = await env.browser.createBrowserContext();
    const first = await openGame(env, context, landscape);
    if (!t.check(await waitForLine(first, /Web: first main menu frame/, 180000), 'tabs: the first tab comes up', lastLines(first))) return;
    await sleep(1500);
    t.check(await acceptTerms(first, landscape), 'tabs: a touch accepts the privacy terms');
    t.check((await waitStored(first.page, 10000)).differ.length === 0, 'tabs: the first tab saved the accepted terms');

    const second = await openGame(env, context, landscape);
    await waitForLine(second, /Web: first main menu frame/, 180000);
    await waitForLine(second, /_ShowBannerAd/, 30000);
    await sleep(1500);
    const note = await notePanel(second.page);
    t.check(/another tab/.test(note) && /without saving/.test(note), 'tabs: the second tab says it plays without saving', note);
    t.check(count(second, /Saved store: the game is open in another tab/) === 1, 'tabs: the second tab\'s log says it once');
    t.check(!second.lines.some((l) => /privacy terms are not accepted yet/.test(l.text)), 'tabs: the second tab starts from the progress the first saved');
    await shot(env, second.page, 'faults-second-tab.png');

    // The first tab goes on saving while the second is open: a claimed daily reward reaches the store.
    await first.page.bringToFront();
    const before = await waitStored(first.page, 10000);
    await tapClaim(first, landscape);
    await sleep(1500);
    const kept = await waitStored(first.page, 10000);
    t.check(kept.differ.length === 0 && kept.digest !== before.digest, 'tabs: the first tab keeps saving while the second is open (a claimed daily reward)', JSON.stringify({ before, kept }));
    const secondVsStore = await storedVersusMemory(second.page);
    t.check(secondVsStore.differ.length > 0, 'tabs: the second tab wrote nothing over it', JSON.stringify(secondVsStore));
    await first.page.close();

    const third = await openGame(env, context, landscape);
    await waitForLine(third, /Web: first main menu frame/, 180000);
    t.check(third.lines.some((l) => /Saved store: saved in this browser/.test(l.text)) && !(await notePanel(third.page)),
      'tabs: with the first tab closed, a new tab saves again', third.lines.filter((l) => /Saved store:/.test(l.text)).map((l) => l.text).join(' | '));
    t.check((await storedVersusMemory(third.page)).differ.length === 0, 'tabs: the new tab starts from what the first saved last');
    await second.page.close();
    await third.page.close();
    await context.close();
  },

  async turn() {
    const holdLandscape = (page) => page.evaluateOnNewDocument(() => {
      // Headless Chromium has the orientation lock; a phone's browser outside full screen refuses it.
      window.phLocks = [];
      if (screen.orientation) {
        screen.orientation.lock = (o) => {
          window.phLocks.push(o);
          return Promise.reject(new DOMException('not here', 'NotSupportedError'));
        };
      }
      // A screen wake lock that the page loses when it is hidden, as a phone's browser does.
      window.phWake = { asked: 0, held: null };
      const wakeLock = {
        request: () => {
          ++window.phWake.asked;
          const l = new EventTarget();
          l.released = false;
          l.release = () => {
            if (!l.released) { l.released = true; l.dispatchEvent(new Event('release')); }
            return Promise.resolve();
          };
          window.phWake.held = l;
          return Promise.resolve(l);
        },
      };
      Object.defineProperty(navigator, 'wakeLock', { value: wakeLock, configurable: true });
      document.addEventListener('visibilitychange', () => { if (document.hidden && window.phWake.held) window.phWake.held.release(); });
    });
    const awake = (page) => page.evaluate(() => ({ asked: window.phWake.asked, held: !!window.phWake.held && !window.phWake.held.released }));
    // The play scene loaded upright holds the game behind the panel (the scenario checks the time).
    let game = await openGame(env, env.browser.defaultBrowserContext(), portrait, '?scenario=web_turn_phone');
    const title = await waitForResults(game, 300000);
    t.check(/web_turn_phone\.scn: \d+ passed, 0 failed/.test(title || ''), 'turn: level 1 loaded upright shows the turn panel and holds the game', title || lastLines(game));
    await game.page.close();

    // A game played by touch: to level 1 in landscape, then turned upright and back.
    const context = await env.browser.createBrowserContext();
    game = await openGame(env, context, landscape, '', holdLandscape);
    if (!t.check(await waitForLine(game, /Web: first main menu frame/, 180000), 'turn: the menu comes up', lastLines(game))) return;
    await sleep(1500);
    // Menu points in the canvas's 1280x720 layout, scaled by the height and centred.
    const at = (x, y) => {
      const k = landscape.height / 720;
      return game.page.touchscreen.tap(Math.round(landscape.width / 2 + (x - 640) * k), Math.round(landscape.height / 2 + (y - 360) * k));
    };
    t.check(await acceptTerms(game, landscape), 'turn: a touch accepts the privacy terms');
    await sleep(3000);
    const steps = [['reward-claim', [640, 537]], ['reward-close', [1123, 117]], ['play', [640, 337]], ['career', [400, 380]], ['level1', [220, 300]]];
    for (const [name, [x, y]] of steps) {
      await at(x, y);
      await sleep(2000);
      if (process.env.PH_WEB_TRACE) await shot(env, game.page, `faults-turn-step-${name}.png`);
    }
    const loaded = await waitForLine(game, /Scene "GamePlay" .*loaded/, 240000);
    if (!t.check(loaded !== null, 'turn: level 1 is reached by touch', lastLines(game))) {
      await shot(env, game.page, 'faults-turn-stuck.png');
      return;
    }
    // The interstitial between the menu and the level is closed by a finger on its close button,
    // shown after a few seconds.
    const adUp = await waitForLine(game, /AdSandbox: show interstitial/, 60000, loaded.at - 60000);
    if (adUp) {
      let closed = null;
      for (let i = 0; i < 30 && !closed; ++i) {
        await game.page.touchscreen.tap(landscape.width - 24, 24);
        closed = await waitForLine(game, /AdSandbox: interstitial .* closed/, 1500, adUp.at);
      }
      if (!t.check(closed !== null, 'turn: a touch on its close button closes the interstitial', lastLines(game))) {
        await shot(env, game.page, 'faults-turn-ad-stuck.png');
        return;
      }
    }
    // Then the opening cut scene is skipped (its button 110 and 56 units in from the bottom right).
    // Once only: the level's Action button takes its place.
    const k = landscape.height / 720;
    await game.page.touchscreen.tap(Math.round(landscape.width - 110 * k), Math.round(landscape.height - 56 * k));
    await sleep(2000);
    await playsOn(game, landscape, 'turn: level 1 after the ad', 'faults-turn-level.png');
    const turned = (wide) => canvasTurned(game.page, wide);
    await game.page.setViewport(portrait);
    t.check(await turned(false), 'turn: the canvas turns upright with the page');
    await sleep(1000);
    await shot(env, game.page, 'faults-turn-upright.png');
    const held = await over(game.page, 2000);
    t.check(held.to.screen[1] > held.to.screen[0] && held.to.timeScale === 0 && held.gameTime === 0 && held.frames > 0,
      'turn: upright, the game\'s screen is tall and its time is held (frames still run)', JSON.stringify(held));
    await game.page.touchscreen.tap(portrait.width / 2, portrait.height / 2);
    await sleep(1000);
    const full = await game.page.evaluate(() => ({ fullscreen: !!document.fullscreenElement, locks: window.phLocks }));
    t.check(full.fullscreen, 'turn: a tap goes full screen', JSON.stringify(full));
    t.check(full.locks.includes('landscape'), 'turn: the tap asks the browser to hold landscape (its refusal ignored)', JSON.stringify(full));
    await game.page.setViewport(landscape);
    t.check(await turned(true), 'turn: turned back in full screen, the canvas turns with the page');
    await sleep(1000);
    await shot(env, game.page, 'faults-turn-landscape.png');
    await playsOn(game, landscape, 'turn: turned back', 'faults-turn-back.png');

    // The page hidden (another tab brought to front, as a tab switch or the phone's home button
    // does): the game pauses, its store is flushed and copied to the browser's storage, and it
    // waits; shown again, it is on the pause panel and a touch on Resume plays on.
    const wakeBefore = await awake(game.page);
    t.check(wakeBefore.held, 'turn: the level keeps the screen awake', JSON.stringify(wakeBefore));
    // A new tab comes to the front as it opens.
    const hiddenAt = Date.now();
    const other = await context.newPage();
    await other.bringToFront();
    const paused = await statusWhen(game.page, (s) => s.timeScale === 0, 20000);
    t.check(paused !== null, 'turn: hidden, the level\'s time stops', JSON.stringify(await status(game.page)));
    const stored = await waitStored(game.page, 5000);
    const wal = await game.page.evaluate(() => {
      const FS = Module.FS;
      const f = FS.readdir('/data').find((n) => /-wal$/.test(n));
      return f ? FS.stat('/data/' + f).size : 0;
    });
    t.check(stored.differ.length === 0 && wal === 0, 'turn: hidden, the store is flushed and the browser\'s storage holds it', JSON.stringify({ stored, wal }));
    const away = await over(game.page, 3000);
    t.check(away.frames <= 2 && away.gameTime === 0, 'turn: hidden, the game waits', JSON.stringify(away));
    const shownAt = Date.now();
    await game.page.bringToFront();
    await other.close();
    t.check((await waitForLine(game, /App: did enter foreground/, 20000, shownAt)) !== null, 'turn: shown again, the app is back in the foreground', lastLines(game));
    const since = (pattern) => game.lines.findIndex((l) => l.at >= hiddenAt && pattern.test(l.text));
    const order = [/Web: the page is hidden/, /App: will enter background/, /Game_Play: paused as the app went to the background/,
      /App: did enter background/, /Web: the page is shown again/, /App: did enter foreground/].map(since);
    t.check(order.every((i, n) => i >= 0 && (n === 0 || i > order[n - 1])), 'turn: hidden, the level paused as the app went to the background, and came back',
      game.lines.filter((l) => l.at >= hiddenAt && /^\[[^\]]*\] I (Web|App|Game_Play):/.test(l.text)).map((l) => l.text).join(' | '));
    await sleep(1500);
    const wakeAfter = await awake(game.page);
    t.check(wakeAfter.held && wakeAfter.asked > wakeBefore.asked, 'turn: shown again, the screen is kept awake again (the lock is asked for again)', JSON.stringify({ wakeBefore, wakeAfter }));
    const back = await over(game.page, 1500);
    t.check(back.frames > 0 && back.to.timeScale === 0 && back.gameTime === 0, 'turn: shown again, the game runs frames and stays paused', JSON.stringify(back));
    await shot(env, game.page, 'faults-turn-paused.png');
    // Resume: 90 units above the middle of the 720-unit layout.
    await game.page.touchscreen.tap(Math.round(landscape.width / 2), Math.round(landscape.height / 2 - 90 * landscape.height / 720));
    await sleep(1500);
    await playsOn(game, landscape, 'turn: resumed after the page came back', 'faults-turn-resumed.png');
    t.check(!game.lines.some((l) => l.type === 'pageerror'), 'turn: the page raises no script error', game.lines.filter((l) => l.type === 'pageerror').map((l) => l.text).join(' | '));
    await game.page.close();
    await context.close();
  },

  // A scenario run follows the page as the game does; a scenario that sets its screen keeps it.
  async resize() {
    const tall = (s) => s.screen[1] > s.screen[0];
    let game = await openGame(env, env.browser.defaultBrowserContext(), landscape, '?scenario=web_follow_page');
    // Turned once the scenario has seen the menu wide (3.5 s in).
    const menu = await statusWhen(game.page, (s) => s.scene === 'MainMenu' && s.gameTime > 4 && !tall(s), 180000);
    if (!t.check(menu !== null, 'resize: the scenario runs the menu in landscape', lastLines(game))) return;
    await game.page.setViewport(portrait);
    const up = await statusWhen(game.page, tall, 90000);
    t.check(up !== null, 'resize: turned upright, the scenario\'s screen follows the page', JSON.stringify(up || (await status(game.page))));
    await sleep(2000);
    await shot(env, game.page, 'faults-resize-upright.png');
    await game.page.setViewport(landscape);
    const back = await statusWhen(game.page, (s) => !tall(s), 90000);
    t.check(back !== null && back.screen[0] === menu.screen[0] && back.screen[1] === menu.screen[1],
      'resize: turned back, the screen is the page\'s again', JSON.stringify({ menu, back }));
    let title = await waitForResults(game, 300000);
    t.check(/web_follow_page\.scn: 4 passed, 0 failed/.test(title || ''), 'resize: the menu asked to turn the phone while upright, and stopped turned back', title || lastLines(game));
    await game.page.close();

    game = await openGame(env, env.browser.defaultBrowserContext(), landscape, '?scenario=web_screen_holds');
    const set = await statusWhen(game.page, (s) => s.screen[0] === 1280 && s.screen[1] === 720, 180000);
    if (!t.check(set !== null, 'resize: the scenario sets its screen to 1280x720', lastLines(game))) return;
    await game.page.setViewport(portrait);
    title = await waitForResults(game, 300000);
    const kept = await status(game.page);
    t.check(/web_screen_holds\.scn: \d+ passed, 0 failed/.test(title || '') && kept.screen[0] === 1280 && kept.screen[1] === 720,
      'resize: turned upright, the scenario\'s own screen holds', `${title || lastLines(game)}; ${JSON.stringify(kept)}`);
    await shot(env, game.page, 'faults-resize-held.png');
    await game.page.close();
  },

  async menu() {
    const context = await env.browser.createBrowserContext();
    const game = await openGame(env, context, portrait);
    if (!t.check(await waitForLine(game, /Web: first main menu frame/, 180000), 'menu: the main menu comes up upright', lastLines(game))) return;
    await sleep(2000);
    let p = await picture(env, await shot(env, game.page, 'faults-menu-upright.png'), acceptGreen);
    t.check(notBlank(p) && p.near < 0.001, 'menu: upright, the menu asks to turn the phone instead of a squeezed panel', JSON.stringify(p));
    // Turned in full screen, as a phone's player does after the first tap: the canvas follows.
    await game.page.touchscreen.tap(portrait.width / 2, portrait.height / 2);
    await sleep(1000);
    t.check(await game.page.evaluate(() => !!document.fullscreenElement), 'menu: a tap goes full screen');
    await game.page.setViewport(landscape);
    const canvas = await canvasTurned(game.page, true);
    t.check(canvas !== null, 'menu: turned in full screen, the canvas turns with the page', JSON.stringify(canvas));
    await sleep(2000);
    p = await picture(env, await shot(env, game.page, 'faults-menu-turned.png'), acceptGreen);
    t.check(p.near > 0.005, 'menu: turned, the privacy panel shows', JSON.stringify(p));
    t.check(await acceptTerms(game, landscape), 'menu: turned, a tap accepts the privacy terms');
    await sleep(2000);
    // The coin counter's corner (top right) holds none of the test banner's fill.
    const png = await shot(env, game.page, 'faults-menu-banner.png');
    const corner = await picture(env, png, bannerFill, { x: 0.8, y: 0, w: 0.2, h: 0.16 });
    const whole = await picture(env, png, bannerFill);
    t.check(whole.near > 0.005 && corner.near < 0.01, 'menu: the test banner is up and clear of the coin counter', `whole ${whole.near}, corner ${corner.near}`);
    await game.page.setViewport(portrait);
    await canvasTurned(game.page, false);
    await sleep(1000);
    const up = await shot(env, game.page, 'faults-menu-upright-banner.png');
    // Upright the coin counter is under the turn panel with the rest of the menu (no green Play).
    const upAgain = await picture(env, up, acceptGreen);
    t.check(notBlank(upAgain) && upAgain.near < 0.001, 'menu: held upright again, the menu asks to turn the phone again', JSON.stringify(upAgain));
    await game.page.close();
    await context.close();
  },
};

let code = 1;
try {
  for (const [name, run] of Object.entries(cases)) {
    if (opts.only && opts.only !== name) continue;
    const t0 = Date.now();
    await run();
    console.log(`figure: ${name} ${((Date.now() - t0) / 1000).toFixed(0)} s`);
  }
  code = t.failed === 0 ? 0 : 1;
} catch (e) {
  t.check(false, 'the faults test ran to its end', e.stack || String(e));
} finally {
  await env.close();
}
console.log(`web faults: ${t.passed} passed, ${t.failed} failed`);
console.log(`pictures in ${opts.shotsDir}`);
process.exit(code === 0 && t.failed === 0 ? 0 : 1);
