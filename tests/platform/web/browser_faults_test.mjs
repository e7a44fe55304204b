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
//    and the test banner stays clear of the coin counter (upright, the panel covers the counter);
//  - play: level 1 played by two fingers of real touch events from the privacy panel to its complete
//    panel, as a phone's player does: the stick held while the look pad turns, USE and PICK UP
//    tapped when they show, steered by the guide arrow and the buttons the game shows. Left out on
//    fewer than four cores (software WebGL is then too slow to play the level within its time).
// Pictures go to build/web-shots/faults-*.png.
//
// Usage: node tests/platform/web/browser_faults_test.mjs [--build build/web] [--shots build/web-shots]
//        [--only bad-data|storage|tabs|turn|resize|menu|play]
import os from 'node:os';

import {
  Checks, landscape, lastLines, notBlank, openGame, options, picture, portrait, shot, sleep, startBrowser,
  touchScreen, waitForLine, waitForResults,
} from './browser_support.mjs';

const opts = options(process.argv.slice(2));
const cores = os.availableParallelism ? os.availableParallelism() : os.cpus().length;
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


// [SECTION] play: level 1 by two fingers
// Points of the play scene's HUD (a 1280x720 layout matched halfway between width and height) on the
// page: anchor (ax, ay) of the screen, offset (ox, oy) in layout units, y up.
function hudPoint(vp, ax, ay, ox, oy) {
  const k = Math.sqrt((vp.width / 1280) * (vp.height / 720));
  return [ax * vp.width + ox * k, vp.height - (ay * vp.height + oy * k)];
}
const orangeUse = [222, 122, 33];
const greenPickUp = [56, 156, 76];

// The share of a page box (page pixels) near a colour, from a picture of that box alone.
async function boxShare(page, [cx, cy], [w, h], colour) {
  const png = await page.screenshot({ type: 'png', clip: { x: cx - w / 2, y: cy - h / 2, width: w, height: h } });
  return (await picture(env, png, colour)).near;
}

// Where the guide arrow points on the screen, in degrees from straight up (ahead), right positive;
// null while it cannot be read. Its shaft is yellow and its tip orange, lit or in shade, so the two
// are told apart by hue rather than by one colour each.
async function arrowBearing(page) {
  const box = { x: 520, y: 95, width: 130, height: 105 };
  const png = await page.screenshot({ type: 'png', clip: box });
  const c = await env.lab.evaluate(async (b64) => {
    const cv = await window.phPixels(b64);
    const d = cv.data;
    const sum = { s: [0, 0, 0], t: [0, 0, 0] };
    for (let i = 0; i < d.length; i += 4) {
      const [r, gr, b] = [d[i], d[i + 1], d[i + 2]];
      if (r < 90 || b > 0.35 * r) continue;
      const k = gr > 0.72 * r ? 's' : gr > 0.32 * r && gr < 0.58 * r ? 't' : null;
      if (!k) continue;
      sum[k][0] += (i / 4) % cv.width;
      sum[k][1] += Math.floor(i / 4 / cv.width);
      ++sum[k][2];
    }
    return sum;
  }, png.toString('base64'));
  if (c.s[2] < 20 || c.t[2] < 20) return null;
  const dx = c.t[0] / c.t[2] - c.s[0] / c.s[2];
  const dy = c.t[1] / c.t[2] - c.s[1] / c.s[2];
  return (Math.atan2(dx, -dy) * 180) / Math.PI;
}

// The complete panel is up: the screen dimmed behind it and its blue NEXT button; a failed level
// (its panel has blue buttons too) says so in the log first.
async function completePanel(game, run, timeoutMs) {
  const next = hudPoint(landscape, 0.5, 0.5, 0, -30);
  const until = Date.now() + timeoutMs;
  do {
    if (game.lines.some((l) => l.at >= run.started && /AdsManager\._ShowInterstitialAd/.test(l.text))) return false;
    const blue = await boxShare(game.page, next, [60, 20], [28, 102, 194]);
    if (blue > 0.5) return true;
    await sleep(500);
  } while (Date.now() < until);
  return false;
}

// Level 1 by touch, from the main menu to the complete panel. `stage` says where it is, so a run
// that stops says where.
async function playLevel1(game, fingers, vp) {
  const page = game.page;
  const run = { stage: 'privacy panel' };
  const t0 = Date.now();
  const at = (stage) => {
    run.stage = stage;
    console.log(`     play: ${stage} (${((Date.now() - t0) / 1000).toFixed(0)} s)`);
  };
  const stick = hudPoint(vp, 0, 0, 170, 170);
  const lookAt = [vp.width * 0.78, vp.height * 0.45];
  const useButton = hudPoint(vp, 1, 0, -120, 74);
  const pickUpButton = hudPoint(vp, 1, 0, -120, 230);
  const skip = hudPoint(vp, 1, 0, -110, 56);
  // The look pad turns 0.2 degrees per drawn pixel; the canvas draws more pixels than the page has.
  const drawnPerPagePixel = await page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
  const pxPerDegree = 1 / (0.2 * drawnPerPagePixel);
  const shows = async (button, colour) => (await boxShare(page, button, [40, 30], colour)) > 0.5;

  // Until the page has shown two more frames, so the next picture is of what the last move did
  // (a slow machine shows the view of before a turn for a while).
  const framesShown = () => page.evaluate(() => Module.phFramesShown || 0);
  const settle = async () => {
    const from = await framesShown();
    const bound = Date.now() + 3000;
    while ((await framesShown()) < from + 2 && Date.now() < bound) await sleep(30);
  };
  // The look pad's finger: a drag of `right`, `down` degrees, in slides of at most 250 page pixels.
  // The heading is kept as the drags turn it (level 1 starts at 90, towards the shed; right adds).
  let yaw = 90;
  let pitch = 0;
  const look = async (right, down = 0) => {
    yaw += right;
    pitch += down;
    let dx = right * pxPerDegree;
    let dy = down * pxPerDegree;
    while (Math.abs(dx) > 0.5 || Math.abs(dy) > 0.5) {
      const sx = Math.max(-250, Math.min(250, dx));
      const sy = Math.max(-150, Math.min(150, dy));
      const from = [lookAt[0] - sx / 2, lookAt[1] - sy / 2];
      // A frame between the finger's press, its slide and its lift: the game takes the first frame
      // of a touch for its press, so a whole drag between two slow frames would turn nothing.
      await fingers.down(2, from[0], from[1]);
      await settle();
      await fingers.slide(2, from[0] + sx, from[1] + sy, 250);
      await settle();
      await fingers.up(2);
      dx -= sx;
      dy -= sy;
    }
    await settle();
  };
  // Until `ms` of the game's time has gone (a loaded machine's game runs slower than the clock),
  // bounded by six times that of the page's.
  const gameTime = async () => (await status(page))?.gameTime ?? Date.now() / 1000;
  const holdFor = async (ms) => {
    const until = (await gameTime()) + ms / 1000;
    const bound = Date.now() + ms * 6;
    while ((await gameTime()) < until && Date.now() < bound) await sleep(50);
  };
  // The stick's finger pushed full forward for `ms` of game time; the look pad's finger may turn
  // meanwhile.
  const walk = async (ms, whileHeld = null) => {
    await fingers.down(1, stick[0], stick[1]);
    await settle();
    await fingers.slide(1, stick[0], stick[1] - 80, 150);
    const held = holdFor(ms);
    if (whileHeld) await whileHeld();
    await held;
    await fingers.up(1);
    await settle();
  };
  // Small turns either way until a button shows (its target under the crosshair).
  const seek = async (button, colour, stepDegrees, steps) => {
    for (let i = 0; i < steps; ++i) {
      if (await shows(button, colour)) return true;
      // 0, +1, -1, +2, -2 ... steps from where it started
      const k = Math.ceil(i / 2) * (i % 2 ? 1 : -1);
      const next = Math.ceil((i + 1) / 2) * ((i + 1) % 2 ? 1 : -1);
      await look((next - k) * stepDegrees);
      await sleep(300);
    }
    return shows(button, colour);
  };

  if (!(await acceptTerms(game, vp))) return run;
  at('menus');
  await sleep(2000);
  const menu = (x, y) => {
    const k = vp.height / 720;
    return fingers.tap(vp.width / 2 + (x - 640) * k, vp.height / 2 + (y - 360) * k);
  };
  for (const [x, y] of [[640, 537], [1123, 117], [640, 337], [400, 380], [220, 300]]) {
    await menu(x, y);
    await sleep(2000);
  }
  at('loading level 1');
  const shown = await waitForLine(game, /AdSandbox: show interstitial/, 120000);
  if (!shown) return run;
  at('the interstitial');
  for (let i = 0; i < 5 && !(await waitForLine(game, /AdSandbox: interstitial .* closed/, 3000, shown.at)); ++i)
    await fingers.tap(vp.width - 23, 23);
  at('the opening cut scene');
  // Two fingers spread apart over the cut scene: the page must not zoom (nor scroll).
  await fingers.down(3, vp.width * 0.45, vp.height * 0.5);
  await fingers.down(4, vp.width * 0.55, vp.height * 0.5);
  for (let i = 1; i <= 8; ++i) {
    await fingers.move(3, vp.width * (0.45 - i * 0.03), vp.height * 0.5);
    await fingers.move(4, vp.width * (0.55 + i * 0.03), vp.height * (0.5 + i * 0.02));
    await sleep(40);
  }
  await fingers.up(3);
  await fingers.up(4);
  let started = null;
  for (let i = 0; i < 5 && !started; ++i) {
    await sleep(1000);
    const tapped = Date.now();
    await fingers.tap(skip[0], skip[1]);
    started = await waitForLine(game, /Current Distance: 17/, 4000, tapped - 1000);
  }
  if (!started) return run;
  run.started = started.at;
  run.framesAtStart = await page.evaluate(() => Module.phFramesShown || 0);
  run.gameAtStart = await gameTime();
  await sleep(500);
  run.level = await shot(env, page, 'faults-play-level.png');

  at('walking to the shed');
  // Level 1 starts 15 m from the shed's door, a little to the left of the way straight on.
  await look(6);
  // Half way the browser takes the fingers away (touchcancel): the stick lets go, the player stops.
  await fingers.down(1, stick[0], stick[1]);
  await settle();
  await fingers.slide(1, stick[0], stick[1] - 80, 150);
  await holdFor(3000);
  await fingers.cancel();
  await sleep(500);
  const view = { x: vp.width * 0.6, y: vp.height * 0.3, width: vp.width * 0.35, height: vp.height * 0.3 };
  const before = await page.screenshot({ type: 'png', clip: view });
  await sleep(800);
  run.stoppedOnCancel = before.equals(await page.screenshot({ type: 'png', clip: view }));
  await walk(2000, async () => {
    await sleep(1200);
    await shot(env, page, 'faults-play-walking.png');  // the knob held up the stick
  });
  // On in steps until USE shows (the door within reach) or the shed's wall stops the player: a
  // loaded machine's game runs slower than the clock, so time alone says little of the way gone.
  for (let i = 0; i < 30 && !(await shows(useButton, orangeUse)); ++i) {
    const was = await page.screenshot({ type: 'png', clip: view });
    await walk(700);
    if (was.equals(await page.screenshot({ type: 'png', clip: view }))) break;
  }
  at('the shed\'s door');
  if (!(await seek(useButton, orangeUse, 4, 20))) return run;
  await fingers.tap(useButton[0], useButton[1]);
  await sleep(1800);
  at('the key on the shelf');
  await walk(1000);
  // The arrow points at the key (up is ahead): turn the way it leans, the view a little down to the
  // shelf, and step closer while it points ahead, until PICK UP shows.
  await look(0, 15 - pitch);
  let aimed = false;
  for (let i = 0; i < 30 && !aimed; ++i) {
    aimed = await shows(pickUpButton, greenPickUp);
    if (aimed) break;
    const b = await arrowBearing(page);
    if (process.env.PH_WEB_TRACE) await shot(env, page, `faults-play-key-${i}.png`);
    if (b === null) await look(25);
    else if (Math.abs(b) > 20) await look(Math.max(-40, Math.min(40, b * 0.5)));
    else await walk(400, () => look(b * 0.5, i % 2 ? 4 : -4));
    await sleep(300);
  }
  if (!aimed) return run;
  // A long press is still a press (no menu, no selection, the button takes it as it lifts).
  await fingers.tap(pickUpButton[0], pickUpButton[1], 1200);
  await sleep(1200);
  run.key = await shot(env, page, 'faults-play-key.png');

  at('back to the main door');
  // Out of the shed the way in (towards the street), then across the garden to the front door's
  // mark, which stands before the door, the door facing the garden.
  const face = (heading) => look((((heading - yaw) % 360) + 540) % 360 - 180, 0);
  await look(0, -pitch);
  await face(270);
  await walk(3200);
  // Across the garden by the arrow, about 9 m, until it points back at the mark passed.
  await face(259);
  let walked = 0;
  for (let i = 0; i < 40; ++i) {
    const b = await arrowBearing(page);
    if (process.env.PH_WEB_TRACE) await shot(env, page, `faults-play-garden-${i}.png`);
    if (b !== null && walked >= 2000 && Math.abs(b) > 110) break;  // over the mark: it points back
    if (b === null) {
      await walk(800);
      walked += 800;
    } else if (Math.abs(b) > 15) {
      await look(Math.max(-60, Math.min(60, b * 0.7)));
    } else {
      await walk(1000, () => look(b * 0.5));
      walked += 1000;
    }
  }
  at('the front door');
  await face(180);
  let opened = false;
  for (let i = 0; i < 4 && !opened; ++i) {
    if (await seek(useButton, orangeUse, 8, 16)) {
      await fingers.tap(useButton[0], useButton[1]);
      opened = await completePanel(game, run, 5000);
    }
    if (!opened) await walk(600);
  }
  if (!opened) return run;
  run.seconds = (Date.now() - run.started) / 1000;
  run.gameSeconds = (await gameTime()) - run.gameAtStart;
  run.frames = (await page.evaluate(() => Module.phFramesShown || 0)) - run.framesAtStart;
  at('the complete panel');
  return run;
}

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

  async play() {
    const context = await env.browser.createBrowserContext();
    const game = await openGame(env, context, landscape);
    if (!t.check(await waitForLine(game, /Web: first main menu frame/, 180000), 'play: the main menu comes up', lastLines(game))) return;
    await sleep(1500);
    const fingers = await touchScreen(game.page);
    const run = await playLevel1(game, fingers, landscape);
    await fingers.close();
    await shot(env, game.page, 'faults-play-end.png');
    const failed = run.started ? game.lines.find((l) => l.at >= run.started && /AdsManager\._ShowInterstitialAd/.test(l.text)) : null;
    const done = run.stage === 'the complete panel' && !failed && (await completePanel(game, run, 1000));
    t.check(done, 'play: level 1 played by two fingers to its complete panel', `stopped at ${run.stage}${failed ? ' (the level failed: ' + failed.text + ')' : ''}; ${lastLines(game)}`);
    if (run.level) t.check(notBlank(await picture(env, run.level)), 'play: the level shows after SKIP');
    if (run.key) {
      const label = await picture(env, run.key, [245, 205, 50], { x: 0.46, y: 0.73, w: 0.08, h: 0.07 });
      t.check(label.near > 0.05, 'play: the key is in hand (its label under the view)', JSON.stringify(label));
    }
    if (done) {
      console.log(`figure: level 1 by touch took ${run.seconds.toFixed(0)} s of play in the page (SKIP to the complete panel; ` +
        `${run.gameSeconds.toFixed(0)} s of game time), ${run.frames} frames shown (${(run.frames / run.seconds).toFixed(1)} fps)`);
    }
    if ('stoppedOnCancel' in run) t.check(run.stoppedOnCancel, 'play: a touchcancel lets go of the stick (the player stops)');
    const viewport = await game.page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport ? visualViewport.scale : 1 }));
    t.check(viewport.x === 0 && viewport.y === 0 && viewport.scale === 1, 'play: the page neither scrolls nor zooms under the fingers (a spread of two included)', JSON.stringify(viewport));
    t.check(!game.lines.some((l) => l.type === 'pageerror'), 'play: the page raises no script error', game.lines.filter((l) => l.type === 'pageerror').map((l) => l.text).join(' | '));
    t.check(!game.lines.some((l) => /\] E Input: touch/.test(l.text)), 'play: every finger lifted was one the game had down', game.lines.filter((l) => /E Input:/.test(l.text)).map((l) => l.text).join(' | '));
    await game.page.close();
    await context.close();
  },
};

let code = 1;
try {
  for (const [name, run] of Object.entries(cases)) {
    if (opts.only && opts.only !== name) continue;
    if (name === 'play' && !opts.only && process.env.PH_WEB_PLAY !== '1' && cores < 4) {
      // Software WebGL on two cores draws about 7 fps: steering by what the game shows then takes
      // longer than level 1's 120 s of game time, and the level fails by its own clock.
      console.log(`skip play: ${cores} cores draw too few frames to play level 1 within its time by steering (--only play or PH_WEB_PLAY=1 runs it)`);
      continue;
    }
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
