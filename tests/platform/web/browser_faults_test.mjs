// The browser build's faults and phone cases in headless Chromium as a phone:
//  - bad-data: a scene file that fails to load gives the desktop's error lines in the console and
//    the page's error panel, and the scene shown stays (scenario web_bad_data);
//  - storage: copies to IndexedDB that fail (the quota used up) are reported once and retried; once
//    they go through again the stored files are the game's, and a reload finds every saved key;
//  - tabs: a second tab starts from the saved progress and says once that it does not save, the
//    first keeps saving, and once the first is closed a new tab saves again;
//  - turn: level 1 held upright shows the "turn your phone" panel and holds the game (scenario
//    web_turn_phone); in a game played by touch to level 1 (its interstitial up), the canvas turns
//    upright with the page, a tap goes full screen and asks for landscape, and turned back in full
//    screen the canvas turns with it;
//  - menu: the menus held upright ask to turn the phone too; the page turned in full screen turns the
//    canvas with it, and the privacy panel takes a tap,
//    and the test banner stays clear of the coin counter (upright, the panel covers the counter).
// Pictures go to build/web-shots/faults-*.png.
//
// Usage: node tests/platform/web/browser_faults_test.mjs [--build build/web] [--shots build/web-shots]
//        [--only bad-data|storage|tabs|turn|menu]
import {
  Checks, landscape, lastLines, notBlank, openGame, options, picture, portrait, shot, sleep, startBrowser,
  waitForLine, waitForResults,
} from './browser_support.mjs';

const opts = options(process.argv.slice(2));
const t = new Checks();
const env = await startBrowser(opts.buildDir, opts.shotsDir, { checks: t, summary: 'web faults', name: 'the faults test', limitSeconds: 1700 });
const acceptGreen = [32, 128, 64];
const bannerFill = [250, 245, 219];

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
    });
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
    await sleep(3000);
    const turned = (wide) => canvasTurned(game.page, wide);
    await game.page.setViewport(portrait);
    t.check(await turned(false), 'turn: the canvas turns upright with the page');
    await sleep(1000);
    await shot(env, game.page, 'faults-turn-upright.png');
    await game.page.touchscreen.tap(portrait.width / 2, portrait.height / 2);
    await sleep(1000);
    const full = await game.page.evaluate(() => ({ fullscreen: !!document.fullscreenElement, locks: window.phLocks }));
    t.check(full.fullscreen, 'turn: a tap goes full screen', JSON.stringify(full));
    t.check(full.locks.includes('landscape'), 'turn: the tap asks the browser to hold landscape (its refusal ignored)', JSON.stringify(full));
    await game.page.setViewport(landscape);
    t.check(await turned(true), 'turn: turned back in full screen, the canvas turns with the page');
    await sleep(1000);
    await shot(env, game.page, 'faults-turn-landscape.png');
    t.check(!game.lines.some((l) => l.type === 'pageerror'), 'turn: the page raises no script error', game.lines.filter((l) => l.type === 'pageerror').map((l) => l.text).join(' | '));
    await game.page.close();
    await context.close();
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
