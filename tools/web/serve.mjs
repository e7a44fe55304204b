// Serves the browser build with the two headers its threads need (cross-origin isolation gives the
// page shared memory), on loopback unless asked otherwise. Usage:
//   node tools/web/serve.mjs [DIR] [--port N] [--host H [--allow-remote]]
// DIR: build/web. Without --port it listens on 8080, or on the next free port when 8080 is taken
// (saying what holds it); --port N listens on N or stops, saying what holds it (0: any free port).
// H: 127.0.0.1; another loopback address (127.x.y.z, ::1, localhost) is taken as it is, any other
// only with --allow-remote. Prints "serving DIR at http://HOST:PORT/prankhouse.html" once it listens.
import { createServer } from 'node:http';
import { createReadStream, existsSync, promises as fsp, readdirSync, readFileSync, readlinkSync, realpathSync } from 'node:fs';
import { isIP } from 'node:net';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const defaultPort = 8080;
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

export function isLoopback(host) {
  const h = host.replace(/^\[(.*)\]$/, '$1').toLowerCase();
  if (isIP(h) === 4) return h.startsWith('127.');
  if (isIP(h) === 6) return h === '::1' || /^(0{1,4}:){7}0{0,3}1$/.test(h) || /^::ffff:127\./.test(h);
  return h === 'localhost' || h.endsWith('.localhost');
}

// Which process listens on a TCP port of this machine, from /proc: "pid 123 (node tools/web/serve.mjs,
// in /work/game)",
// or a plain "another program" where that cannot be seen (another user's process, no /proc).
export function whoListens(port) {
  const hex = port.toString(16).toUpperCase().padStart(4, '0');
  const inodes = new Set();
  for (const table of ['/proc/net/tcp', '/proc/net/tcp6']) {
    let text = '';
    try { text = readFileSync(table, 'utf8'); } catch { continue; }
    for (const row of text.split('\n').slice(1)) {
      const f = row.trim().split(/\s+/);
      // local address, state 0A (listening), inode
      if (f.length > 9 && f[1].endsWith(':' + hex) && f[3] === '0A') inodes.add(f[9]);
    }
  }
  if (inodes.size === 0) return 'another program';
  let pids = [];
  try { pids = readdirSync('/proc').filter((d) => /^\d+$/.test(d)); } catch {}
  for (const pid of pids) {
    let fds = [];
    try { fds = readdirSync(`/proc/${pid}/fd`); } catch { continue; }
    for (const fd of fds) {
      let link = '';
      try { link = readlinkSync(`/proc/${pid}/fd/${fd}`); } catch { continue; }
      const m = /^socket:\[(\d+)\]$/.exec(link);
      if (!m || !inodes.has(m[1])) continue;
      let command = '';
      try { command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').filter(Boolean).join(' '); } catch {}
      if (command.length > 100) command = command.slice(0, 97) + '...';
      // The folder it runs in tells one checkout's server from another's.
      let cwd = '';
      try { cwd = readlinkSync(`/proc/${pid}/cwd`); } catch {}
      const about = [command, cwd && `in ${cwd}`].filter(Boolean).join(', ');
      return about ? `pid ${pid} (${about})` : `pid ${pid}`;
    }
  }
  return 'another program';
}

// A server of the files in rootDir (never through a link out of it) on host:listenPort.
export function startServer(rootDir, listenPort, host = '127.0.0.1') {
  const root = realpathSync(path.resolve(rootDir));
  const server = createServer(async (req, res) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'X-Content-Type-Options': 'nosniff',
      'Cache-Control': 'no-cache',
    };
    const refuse = (status, text) => {
      res.writeHead(status, { ...headers, 'Content-Type': 'text/plain' });
      res.end(text + '\n');
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      return refuse(405, 'only GET and HEAD');
    }
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      return refuse(400, 'bad address');
    }
    if (rel === '/') rel = '/prankhouse.html';
    try {
      const file = path.resolve(root, '.' + path.posix.normalize(rel));
      const real = await fsp.realpath(file);
      if (real !== root && !real.startsWith(root + path.sep)) throw new Error('outside');
      const st = await fsp.stat(real);
      if (!st.isFile()) throw new Error('not a file');
      headers['Content-Type'] = types[path.extname(real)] || 'application/octet-stream';
      headers['Content-Length'] = st.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else createReadStream(real).pipe(res);
    } catch {
      refuse(404, 'not found');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(listenPort, host, () => {
      server.off('error', reject);
      resolve(server);
    });
  });
}

// Listens on `port` (taken or not at all), or without one on `from` or the next free port after it;
// `notes` says why the port is not the one asked for.
export async function listen({ root, host = '127.0.0.1', port = null, from = defaultPort }) {
  if (port !== null) return { server: await startServer(root, port, host), notes: [] };
  for (let p = from; p < from + 20; ++p) {
    try {
      const server = await startServer(root, p, host);
      return { server, notes: p === from ? [] : [`port ${from} is taken by ${whoListens(from)}; serving on ${p} instead (--port N picks one)`] };
    } catch (e) {
      if (e.code !== 'EADDRINUSE') throw e;
    }
  }
  const server = await startServer(root, 0, host);
  return { server, notes: [`ports ${from} to ${from + 19} are taken (${from} by ${whoListens(from)}); serving on a free one (--port N picks one)`] };
}

function usage(message) {
  console.error(`serve.mjs: ${message}\nusage: node tools/web/serve.mjs [DIR] [--port N] [--host H [--allow-remote]]`);
  process.exit(2);
}

async function main(argv) {
  let dir = 'build/web';
  let port = null;
  let host = '127.0.0.1';
  let allowRemote = false;
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--port') {
      port = Number(argv[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) usage(`--port wants a port number (0 to 65535), not "${argv[i] ?? ''}"`);
    } else if (a === '--host') {
      host = argv[++i] ?? usage('--host wants an address');
    } else if (a === '--allow-remote') {
      allowRemote = true;
    } else if (a.startsWith('-')) {
      usage(`unknown option ${a}`);
    } else {
      dir = a;
    }
  }
  const root = path.resolve(dir);
  if (!existsSync(path.join(root, 'prankhouse.html')))
    usage(`no prankhouse.html in ${root} (cmake --preset web && cmake --build --preset web, or ./play --web)`);
  const remote = !isLoopback(host);
  if (remote && !allowRemote) {
    usage(`${host} is not a loopback address: every machine that reaches this one could open the game. ` +
      'Leave --host out to serve this machine only, or add --allow-remote to mean it.');
  }
  let listening;
  try {
    listening = await listen({ root, host: host.replace(/^\[(.*)\]$/, '$1'), port });
  } catch (e) {
    if (e.code === 'EADDRINUSE') {
      console.error(`serve.mjs: port ${port} on ${host} is taken by ${whoListens(port)}; stop it, or pick another port with --port N (--port 0 takes any free one)`);
    } else {
      console.error(`serve.mjs: cannot listen on ${host}:${port ?? defaultPort}: ${e.message}`);
    }
    process.exit(1);
  }
  for (const note of listening.notes) console.log(note);
  const bound = listening.server.address();
  const shown = bound.address === '0.0.0.0' || bound.address === '::' ? '127.0.0.1'
    : bound.family === 'IPv6' ? `[${bound.address}]` : bound.address;
  console.log(`serving ${root} at http://${shown}:${bound.port}/prankhouse.html`);
  if (remote) {
    // Shared memory needs a secure origin, and plain http is one on localhost only.
    console.log('note: from another machine the game runs only over https (a browser gives its threads shared memory on a secure origin), so put an https server in front of this one');
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(realpathSync(process.argv[1])).href) await main(process.argv.slice(2));
