#!/usr/bin/env node
// Plays a touch script on the browser build in Debian's headless Chromium:
// serves the page on loopback, opens it on a phone-sized touch screen through
// the DevTools protocol and plays the script's steps as touches the browser
// itself dispatches (Input.dispatchTouchEvent), so they reach the game as a
// finger's would. The page only tells where a named object is and whether the
// game is idle. Prints the page's size, the time to the first drawn frame and
// the battle's frame times, and exits non-zero when a step fails.
//
//   drive.js PAGE_DIR SCRIPT OUT_DIR
//
// Steps (one a line, '#' comments), TARGET as in input scripts (an object
// name or path, or X Y of the reference canvas):
//   tap TARGET | drag TARGET TARGET [SECONDS] | hold TARGET SECONDS
//   wait SECONDS | wait-idle [SECONDS] | expect-object NAME | expect-absent NAME
//   screenshot FILE | viewport WxH | reload | measure-frames NAME SECONDS
// Before each touch and while waiting for idle an open tutorial hint is
// tapped away, as input scripts do; a touch after a hint waits for idle.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const WebSocket = require('ws');

const [pageArg, scriptPath, outDir] = process.argv.slice(2);
const pageDir = path.resolve(pageArg || '');
if (!pageArg || !scriptPath || !outDir) {
  console.error('usage: drive.js PAGE_DIR SCRIPT OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
const fail = (line, msg) => { failures++; console.error(`${scriptPath}:${line}: ${msg}`); };

// --- the page, served on loopback --------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
let servedBytes = 0;
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(pageDir, name === '/' ? 'index.html' : path.normalize(name));
  if (!file.startsWith(path.resolve(pageDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404); res.end(); return;
  }
  const body = fs.readFileSync(file);
  servedBytes += body.length;
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-store' });
  res.end(body);
});

// --- the browser --------------------------------------------------------
function startBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tovran-web-'));
  const args = ['--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
                '--disable-gpu-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                '--autoplay-policy=user-gesture-required', '--remote-debugging-port=0',
                `--user-data-dir=${profile}`, '--window-size=390,844', 'about:blank'];
  const proc = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let err = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start:\n' + err)), 30000);
    proc.stderr.on('data', (d) => {
      err += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(err);
      if (m) { clearTimeout(timer); resolve({ proc, url: m[1], profile }); }
    });
    proc.on('exit', (c) => reject(new Error(`chromium ended (${c}):\n${err}`)));
  });
}

class Cdp {
  constructor(ws) {
    this.ws = ws; this.id = 0; this.pending = new Map(); this.listeners = [];
    ws.on('message', (data) => {
      const msg = JSON.parse(data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        msg.error ? reject(new Error(JSON.stringify(msg.error))) : resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = ++this.id;
    this.ws.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
}

let cdp, session, base, size = { w: 390, h: 844 };
const page = (method, params) => cdp.send(method, params, session);
async function evaluate(expr) {
  const r = await page('Runtime.evaluate', { expression: expr, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(expr + ': ' + JSON.stringify(r.exceptionDetails.exception || r.exceptionDetails));
  return r.result.value;
}
async function setViewport(w, h) {
  size = { w, h };
  await page('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: 2, mobile: true,
    screenOrientation: w > h ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 } });
}
const frames = () => evaluate('typeof Module === "object" && Module.tovranFrames ? Module.tovranFrames.count : 0');
async function waitFrames(n) {
  const start = await frames();
  for (let i = 0; i < 200 && (await frames()) < start + n; i++) await sleep(10);
}
// Idle with no hint over the screen, asked in one go: the game runs frames
// between two evaluations, and a hint opening in between counts as idle.
const idle = () => evaluate('Module.ccall("tovran_web_idle", "number", [], []) === 1 && ' +
                            'Module.ccall("tovran_web_locate", "number", ["string"], ["Hint"]) < 0');
// The run's log as the page holds it now (the data folder in memory).
const readLog = () => evaluate('(() => { try { return FS.readFile("/tovran/tovran.log", {encoding: "utf8"}); } catch (e) { return ""; } })()').catch(() => '');
const playedCount = async () => ((await readLog()).match(/card played/g) || []).length;
// The log of the pages before a reload: the stored copy holds only what the
// last write-back took, so each page's own lines are kept here.
let earlierLog = '';
function joinLogs(before, now) {
  if (!before) return now;
  // The new page's file starts with the stored part of the old page's lines.
  const a = before.split('\n'), b = now.split('\n');
  let k = 0;
  while (k < a.length && k < b.length && a[k] === b[k]) k++;
  return a.concat(b.slice(k)).join('\n');
}

// The CSS point of a target: an object's centre, or a reference-canvas point.
async function locate(target) {
  const rect = await evaluate('(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()');
  if (target.point) {
    const landscape = rect[2] >= rect[3];
    const [rw, rh] = landscape ? [1920, 1080] : [1080, 1920];
    return { x: rect[0] + target.point[0] / rw * rect[2], y: rect[1] + target.point[1] / rh * rect[3] };
  }
  const v = await evaluate(`Module.ccall("tovran_web_locate", "number", ["string"], [${JSON.stringify(target.name)}])`);
  if (v < 0) return null;
  return { x: rect[0] + (v >> 16) / 32767 * rect[2], y: rect[1] + (v & 0xffff) / 32767 * rect[3] };
}
const touch = (type, p) => page('Input.dispatchTouchEvent',
  { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [] });

async function tapHintAway() {
  const p = await locate({ name: 'Hint' });
  if (!p) return false;
  console.log('tapping the tutorial hint away');
  await touch('touchStart', p); await waitFrames(1); await touch('touchEnd'); await waitFrames(3);
  return true;
}
async function waitIdle(seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await tapHintAway()) continue;
    if (await idle()) return true;
    await sleep(50);
  }
  return false;
}
async function loadPage() {
  const t0 = Date.now();
  await page('Page.navigate', { url: base });
  for (;;) {
    const ok = await evaluate('typeof Module === "object" && !!Module.tovranFrames && Module.tovranFrames.count > 0').catch(() => false);
    if (ok) break;
    if (Date.now() - t0 > 60000) {
      const status = await evaluate('document.getElementById("status") ? document.getElementById("status").textContent : document.title').catch((e) => e.message);
      throw new Error(`the page drew no frame in 60 s (the page says: ${status})`);
    }
    await sleep(20);
  }
  return evaluate('Module.tovranFrames.firstAt');
}

// --- the script -----------------------------------------------------------
function parseTarget(words, i) {
  if (/^-?\d+(\.\d+)?$/.test(words[i]) && /^-?\d+(\.\d+)?$/.test(words[i + 1] || ''))
    return [{ point: [Number(words[i]), Number(words[i + 1])] }, i + 2];
  return [{ name: words[i] }, i + 1];
}
const figures = { pageBytes: 0, firstFrameMs: [], frameMs: {} };

async function play() {
  const lines = fs.readFileSync(scriptPath, 'utf8').split('\n');
  for (let n = 1; n <= lines.length; n++) {
    const text = lines[n - 1].replace(/#.*/, '').trim();
    if (!text) continue;
    const words = text.match(/"[^"]*"|\S+/g).map((w) => w.replace(/^"|"$/g, ''));
    const [step] = words;
    try {
      if (step === 'tap' || step === 'drag' || step === 'hold') {
        // A hint can open just after the last one went (the tutorial shows
        // several in a row), and a hint holds the game mid-way: once one is
        // tapped away the touch waits until the game is idle again with no
        // hint over the screen, as input scripts do.
        if (await tapHintAway()) await waitIdle(10);
        const [from, i] = parseTarget(words, 1);
        const a = await locate(from);
        if (!a) { fail(n, `no ${from.name} on the screen`); continue; }
        if (step === 'tap') {
          await touch('touchStart', a); await waitFrames(1); await touch('touchEnd'); await waitFrames(2);
        } else if (step === 'hold') {
          await touch('touchStart', a); await sleep(Number(words[i] || 1) * 1000); await touch('touchEnd'); await waitFrames(2);
        } else {
          const [to, j] = parseTarget(words, i);
          const b = await locate(to);
          if (!b) { fail(n, `no ${to.name} on the screen`); continue; }
          const seconds = Number(words[j] || 0.3);
          // Each move reaches the game in a frame of its own and the finger
          // rests on the target for a few frames before it lifts, as the
          // desktop's scripted drags do: a slow machine draws fewer frames
          // than the sleeps alone would allow.
          const played = await playedCount();
          await touch('touchStart', a); await waitFrames(1);
          for (let k = 1; k <= 8; k++) {
            await touch('touchMove', { x: a.x + (b.x - a.x) * k / 8, y: a.y + (b.y - a.y) * k / 8 });
            await sleep(seconds * 1000 / 8); await waitFrames(1);
          }
          await waitFrames(3); await touch('touchEnd'); await waitFrames(2);
          console.log(`drag ${from.name} -> ${to.name}: ${(await playedCount()) - played} card played`);
        }
      } else if (step === 'wait') {
        await sleep(Number(words[1]) * 1000);
      } else if (step === 'wait-idle') {
        if (!(await waitIdle(Number(words[1] || 10)))) fail(n, 'the game did not become idle');
      } else if (step === 'expect-object') {
        if (!(await locate({ name: words[1] }))) fail(n, `no ${words[1]} on the screen`);
      } else if (step === 'expect-absent') {
        if (await locate({ name: words[1] })) fail(n, `${words[1]} is on the screen`);
      } else if (step === 'screenshot') {
        await waitFrames(2);
        const shot = await page('Page.captureScreenshot', { format: 'png' });
        fs.writeFileSync(path.join(outDir, words[1]), Buffer.from(shot.data, 'base64'));
        console.log(`screenshot ${path.join(outDir, words[1])} (${size.w}x${size.h})`);
      } else if (step === 'viewport') {
        const [w, h] = words[1].split('x').map(Number);
        await setViewport(w, h); await waitFrames(10);
      } else if (step === 'reload') {
        // What was flushed must be in the browser storage before the page goes.
        await evaluate('new Promise((r) => { const s = Module.tovranSync; const t = Date.now(); (function w() { if (!s.busy || Date.now() - t > 5000) r(); else setTimeout(w, 20); })(); })');
        earlierLog = joinLogs(earlierLog, await readLog());
        figures.firstFrameMs.push(await loadPage());
      } else if (step === 'measure-frames') {
        const seconds = Number(words[2] || 3);
        await evaluate('Module.tovranFrames.steps.length = 0');
        const t0 = await evaluate('performance.now()'), c0 = await frames();
        await sleep(seconds * 1000);
        const t1 = await evaluate('performance.now()'), c1 = await frames();
        const steps = await evaluate('Module.tovranFrames.steps.slice()');
        steps.sort((x, y) => x - y);
        figures.frameMs[words[1]] = {
          frames: c1 - c0, intervalMs: +((t1 - t0) / Math.max(1, c1 - c0)).toFixed(2),
          stepMedianMs: +(steps[Math.floor(steps.length / 2)] || 0).toFixed(2),
          stepP95Ms: +(steps[Math.floor(steps.length * 0.95)] || 0).toFixed(2) };
      } else {
        fail(n, `unknown step '${step}'`);
      }
    } catch (e) {
      fail(n, e.message);
    }
  }
}

(async () => {
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  base = `http://127.0.0.1:${server.address().port}/index.html?seed=1&log=info`;
  // The leaderboard server for the page's client (run_touch.sh starts one).
  if (process.env.TOVRAN_WEB_SERVER) base += '&server=' + encodeURIComponent(process.env.TOVRAN_WEB_SERVER);
  const browser = await startBrowser();
  let code = 1;
  try {
    const bws = new WebSocket(browser.url, { perMessageDeflate: false });
    await new Promise((r, j) => { bws.on('open', r); bws.on('error', j); });
    cdp = new Cdp(bws);
    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
    ({ sessionId: session } = await cdp.send('Target.attachToTarget', { targetId, flatten: true }));
    cdp.listeners.push((m) => {
      if (m.method === 'Runtime.consoleAPICalled' && m.sessionId === session)
        console.log('page: ' + m.params.args.map((a) => a.value).join(' '));
      if (m.method === 'Runtime.exceptionThrown' && m.sessionId === session) {
        failures++; console.error('page exception: ' + JSON.stringify(m.params.exceptionDetails.exception || m.params.exceptionDetails.text));
      }
    });
    await page('Page.enable'); await page('Runtime.enable');
    await setViewport(390, 844);
    await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    figures.firstFrameMs.push(await loadPage());
    figures.pageBytes = servedBytes;
    await play();
    fs.writeFileSync(path.join(outDir, 'tovran.log'), joinLogs(earlierLog, await readLog()));
    code = failures ? 1 : 0;
  } catch (e) {
    console.error(e.stack || String(e));
  } finally {
    console.log('figures ' + JSON.stringify(figures));
    fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    browser.proc.kill('SIGTERM');
    server.close();
    setTimeout(() => { fs.rmSync(browser.profile, { recursive: true, force: true }); process.exit(code); }, 500);
  }
})();
