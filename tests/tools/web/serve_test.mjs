// tools/web/serve.mjs without a browser: what it serves and refuses, the headers the game's threads
// need, and what it does when its port is taken or it is asked to serve the network.
//   node tests/tools/web/serve_test.mjs
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { createServer } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { isLoopback, listen, startServer } from '../../../tools/web/serve.mjs';

const serveScript = new URL('../../../tools/web/serve.mjs', import.meta.url).pathname;
const work = mkdtempSync(path.join(os.tmpdir(), 'prankhouse-serve-'));
const root = path.join(work, 'web');
const secret = 'outside the served folder';
mkdirSync(path.join(root, 'sub'), { recursive: true });
writeFileSync(path.join(work, 'secret.txt'), secret);
for (const f of ['prankhouse.html', 'prankhouse.js', 'prankhouse.worker.js', 'prankhouse.wasm', 'prankhouse.data', 'prankhouse-icon.png', 'sub/inside.txt'])
  writeFileSync(path.join(root, f), `contents of ${f}`);
symlinkSync(path.join(work, 'secret.txt'), path.join(root, 'link-out.txt'));

let server;
let port;
before(async () => {
  server = await startServer(root, 0);
  port = server.address().port;
});
after(() => {
  server.close();
  rmSync(work, { recursive: true, force: true });
});

// The path goes out exactly as written (no client tidies "/../" away).
function get(rawPath, method = 'GET', toPort = port) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port: toPort, path: rawPath, method }, (res) => {
      let body = '';
      res.on('data', (d) => (body += d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('only files inside the served folder are served', async () => {
  const refused = [
    ['/../secret.txt', 404], ['/sub/../../secret.txt', 404], ['/%2e%2e/secret.txt', 404], ['/%2E%2E/%2E%2E/secret.txt', 404],
    ['/..%2fsecret.txt', 404], ['/sub/..%2f..%2fsecret.txt', 404], ['/..%5csecret.txt', 404], ['/link-out.txt', 404],
    ['/sub/inside.txt%00.html', 404], ['/sub', 404], ['/%zz', 400], [`/${'../'.repeat(8)}etc/passwd`, 404],
  ];
  for (const [p, status] of refused) {
    const r = await get(p);
    assert.equal(r.status, status, p);
    assert.ok(!r.body.includes(secret) && !r.body.includes('root:'), `${p} gave away ${r.body}`);
  }
  const inside = await get('/sub/../sub/inside.txt');
  assert.equal(inside.status, 200);
  assert.equal(inside.body, 'contents of sub/inside.txt');
  assert.equal((await get('/')).body, 'contents of prankhouse.html');
});

test('every file has the cross-origin isolation headers and its type', async () => {
  const wanted = [
    ['/prankhouse.html', 'text/html; charset=utf-8'], ['/prankhouse.js', 'text/javascript; charset=utf-8'],
    ['/prankhouse.worker.js', 'text/javascript; charset=utf-8'], ['/prankhouse.wasm', 'application/wasm'],
    ['/prankhouse.data', 'application/octet-stream'], ['/prankhouse-icon.png', 'image/png'],
  ];
  for (const [p, type] of wanted) {
    const r = await get(p);
    assert.equal(r.status, 200, p);
    assert.equal(r.headers['content-type'], type, p);
    assert.equal(r.headers['cross-origin-opener-policy'], 'same-origin', p);
    assert.equal(r.headers['cross-origin-embedder-policy'], 'require-corp', p);
    assert.equal(r.headers['cross-origin-resource-policy'], 'same-origin', p);
    assert.equal(Number(r.headers['content-length']), `contents of ${p.slice(1)}`.length, p);
  }
  const head = await get('/prankhouse.wasm', 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body, '');
  const post = await get('/prankhouse.html', 'POST');
  assert.equal(post.status, 405);
  assert.equal(post.headers.allow, 'GET, HEAD');
});

// A port held by this test process, as another program would hold it.
async function holdPort() {
  const holder = createServer();
  await new Promise((r) => holder.listen(0, '127.0.0.1', r));
  return holder;
}

// Runs serve.mjs until it prints its address or exits.
function runServe(args) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [serveScript, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    const done = (code) => {
      child.kill();
      resolve({ code, out, err });
    };
    child.stdout.on('data', (d) => {
      out += d;
      if (/^serving .* at http:\/\/\S+$/m.test(out)) done(null);
    });
    child.stderr.on('data', (d) => (err += d));
    child.on('exit', (code) => done(code));
  });
}

test('a taken port is named with what holds it', async () => {
  const holder = await holdPort();
  const taken = holder.address().port;
  try {
    const asked = await runServe([root, '--port', String(taken)]);
    assert.equal(asked.code, 1, asked.out + asked.err);
    assert.match(asked.err, new RegExp(`port ${taken} on 127\\.0\\.0\\.1 is taken by pid ${process.pid} \\(`));
    assert.match(asked.err, /pick another port with --port N/);
    // Without --port the next free one is taken, and the note says why.
    const { server: moved, notes } = await listen({ root, from: taken });
    const at = moved.address().port;
    moved.close();
    assert.notEqual(at, taken);
    assert.equal(notes.length, 1);
    assert.match(notes[0], new RegExp(`^port ${taken} is taken by pid ${process.pid} \\(.*\\); serving on ${at} instead \\(--port N picks one\\)$`));
  } finally {
    holder.close();
  }
  const free = await runServe([root, '--port', '0']);
  assert.match(free.out, /^serving \S+ at http:\/\/127\.0\.0\.1:\d+\/prankhouse\.html$/m, free.err);
});

test('serving beyond this machine is refused unless asked', async () => {
  const table = [
    ['127.0.0.1', true], ['127.1.2.3', true], ['::1', true], ['[::1]', true], ['localhost', true],
    ['0.0.0.0', false], ['::', false], ['192.168.1.20', false], ['10.0.0.1', false], ['::ffff:10.0.0.1', false], ['example.org', false],
  ];
  for (const [host, loopback] of table) assert.equal(isLoopback(host), loopback, host);
  for (const host of ['0.0.0.0', '::']) {
    const r = await runServe([root, '--port', '0', '--host', host]);
    assert.equal(r.code, 2, r.out + r.err);
    assert.match(r.err, new RegExp(`${host.replace(/\./g, '\\.')} is not a loopback address: .* add --allow-remote`));
    assert.equal(r.out, '');
  }
  const nothing = await runServe([path.join(work, 'nowhere')]);
  assert.equal(nothing.code, 2);
  assert.match(nothing.err, /no prankhouse\.html in \S+nowhere \(cmake --preset web/);
});
