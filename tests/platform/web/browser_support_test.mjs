// The browser tests' launcher when Chromium fails: a stand-in "chromium" that exits at once or
// hangs while starting (with a child of its own, as Chromium's zygotes are). Each browser test
// must end with a FAIL line that says where it stood and leave no process of the browser's group
// behind. Needs no Chromium and no browser build.
//   node tests/platform/web/browser_support_test.mjs
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { after, test } from 'node:test';

const here = path.dirname(new URL(import.meta.url).pathname);
const work = mkdtempSync(path.join(os.tmpdir(), 'prankhouse-launcher-'));
after(() => rmSync(work, { recursive: true, force: true }));

const build = path.join(work, 'build');
const fake = path.join(work, 'chromium');
mkdirSync(build);
for (const f of ['prankhouse.html', 'prankhouse.js', 'prankhouse.wasm', 'prankhouse.data']) writeFileSync(path.join(build, f), '');
writeFileSync(fake, `#!/bin/sh
echo $$ > "$FAKE_PIDS"
sleep 300 &
echo $! >> "$FAKE_PIDS"
echo "fake browser starting" >&2
if [ "$FAKE_MODE" = exit ]; then echo "no display here" >&2; exit 3; fi
wait
`);
chmodSync(fake, 0o755);

const pidsOf = (file) => {
  try {
    return readFileSync(file, 'utf8').split('\n').filter(Boolean).map(Number);
  } catch {
    return [];
  }
};
// Gone, or a zombie waiting for a parent that does not reap it.
const alive = (pid) => {
  try {
    return !/^\d+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs a browser test with the stand-in; `during` gets the child once the stand-in has started.
async function run(script, { mode = 'hang', limit = '4', buildDir = build, during = null } = {}) {
  const pids = path.join(work, `${script}-${mode}-${Date.now()}.pids`);
  const child = spawn(process.execPath, [path.join(here, script), '--build', buildDir, '--shots', path.join(work, 'shots')], {
    env: { ...process.env, PH_CHROMIUM: fake, PH_WEB_TEST_LIMIT: limit, FAKE_MODE: mode, FAKE_PIDS: pids },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let out = '';
  child.stdout.on('data', (d) => (out += d));
  child.stderr.on('data', (d) => (out += d));
  const exited = new Promise((r) => child.on('exit', (code) => r(code)));
  if (during) {
    for (let i = 0; i < 600 && pidsOf(pids).length < 2; ++i) await sleep(50);
    during(child);
  }
  const code = await exited;
  let left = [];
  for (let i = 0; i < 50; ++i) {
    left = pidsOf(pids).filter(alive);
    if (left.length === 0) break;
    await sleep(100);
  }
  for (const pid of left) try { process.kill(pid, 'SIGKILL'); } catch {}
  return { code, out, started: pidsOf(pids).length, left };
}

const cases = [
  { what: 'a browser that hangs while starting is killed at the run limit', script: 'browser_test.mjs',
    lines: [/^FAIL the browser test ran to its end: still running after 4 s \(PH_WEB_TEST_LIMIT\); the browser is killed; stopped at: starting Chromium; Chromium said: fake browser starting$/m,
      /^web: 0 passed, 1 failed$/m] },
  { what: 'the faults test has the same limit', script: 'browser_faults_test.mjs',
    lines: [/^FAIL the faults test ran to its end: still running after 4 s \(PH_WEB_TEST_LIMIT\); the browser is killed; stopped at: starting Chromium/m,
      /^web faults: 0 passed, 1 failed$/m] },
  { what: 'a signal ends the run and the browser', script: 'browser_test.mjs', limit: '60', during: (c) => c.kill('SIGTERM'),
    lines: [/^FAIL the browser test ran to its end: stopped by SIGTERM at: starting Chromium/m, /^web: 0 passed, 1 failed$/m] },
  { what: 'a browser that exits before it listens says what it said', script: 'browser_faults_test.mjs', mode: 'exit', limit: '60',
    lines: [/^FAIL Chromium starts: Chromium exited \(code 3\) before it listened: fake browser starting \| no display here$/m,
      /^web faults: 0 passed, 1 failed$/m] },
];

for (const c of cases) {
  test(c.what, async () => {
    const r = await run(c.script, c);
    assert.equal(r.code, 1, r.out);
    for (const line of c.lines) assert.match(r.out, line);
    assert.equal(r.started, 2, `the stand-in started with its child: ${r.out}`);
    assert.deepEqual(r.left, [], 'no process of the browser\'s group is left');
  });
}

test('a missing build is named before any browser starts', async () => {
  const r = await run('browser_test.mjs', { buildDir: path.join(work, 'nowhere'), limit: '60' });
  assert.equal(r.code, 1, r.out);
  assert.match(r.out, /^FAIL the browser build is there: no \S+nowhere\/prankhouse\.html \(cmake --preset web && cmake --build --preset web\)$/m);
  assert.equal(r.started, 0);
});
