// Plays the browser build in headless Chromium as a phone would: touch only, landscape, pixel ratio 2.
// First visit: the splash's tap starts the first mission, the opening cut-scene is skipped, the control
// chooser answered, the helicopter flown with the on-screen buttons; then the page is reloaded (the
// splash now leads to the menu) and the browser restarted, and the progress the mission wrote must
// still be there. Screenshots go to the output folder.
//
//   node tests/web/play.mjs SITE_DIR OUT_DIR
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync, mkdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error("usage: node play.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml" };

// A static server on a free loopback port; it serves nothing outside the site folder.
function serve(root) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^([/\\])+/, "");
    const file = join(root, path === "" ? "index.html" : path);
    if (!file.startsWith(root) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    res.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const failures = [];
const report = {};
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

const server = await serve(normalize(site));
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "airlift-web-profile-"));

// A phone in landscape (19.5:9), touch only.
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const launchArgs = ["--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];

async function launch() {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: launchArgs, ...phone });
  const page = context.pages()[0] || (await context.newPage());
  page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning") console.log(`  [page] ${m.text()}`); });
  page.on("pageerror", (e) => console.log(`  [page error] ${e.message}`));
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

async function started(page, what) {
  const t0 = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => (window.Module && Module.airliftFrames > 3) || document.body.dataset.airliftError,
    null, { timeout: 60000 });
  const error = await page.evaluate(() => document.body.dataset.airliftError || "");
  check(!error, `${what}: the game runs${error ? ` (${error})` : ""}`);
  const firstFrame = await page.evaluate(() => Module.airliftFirstFrameMs);
  console.log(`  ${what}: first frame ${Math.round(firstFrame)} ms after navigation start (${Date.now() - t0} ms wall)`);
  return firstFrame;
}

const pref = (page, key) => page.evaluate((k) => Module.ccall("airlift_web_pref_int", "number", ["string", "number"], [k, -1]), key);
const state = async (page) => JSON.parse(await page.evaluate(() => Module.ccall("airlift_web_state", "string", [], [])));
const height = async (page) => (await state(page)).height;
const widget = async (page, name) => {
  const json = await page.evaluate((n) => Module.ccall("airlift_web_widget", "string", ["string"], [n]), name);
  return json ? JSON.parse(json) : null;
};
async function waitForWidget(page, name, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const w = await widget(page, name);
    if (w || Date.now() > until) return w;
    await page.waitForTimeout(100);
  }
}
// Polls until f() gives a truthy value or the limit passes; returns the last value.
async function eventually(page, f, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await f();
    if (v || Date.now() > end) return v;
    await page.waitForTimeout(100);
  }
}
async function tap(page, name) {
  const w = await waitForWidget(page, name);
  if (!check(w !== null, `${name} shows`)) return false;
  await page.touchscreen.tap(w.x, w.y);
  return true;
}
// Fingers held on buttons, as a thumb does (Playwright's touchscreen only taps), for `ms` or, with
// `until`, until it holds (polled; at most ms). Game time runs at the frame rate the machine manages,
// so waits on game events are polls with generous limits, never fixed sleeps.
async function hold(page, cdp, names, ms, until = null) {
  const points = [];
  for (const [i, name] of names.entries()) {
    const w = await waitForWidget(page, name);
    if (!check(w !== null, `${name} shows`)) return;
    points.push({ x: w.x, y: w.y, id: i + 1 });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
  const end = Date.now() + ms;
  while (Date.now() < end && !(until && (await until()))) await page.waitForTimeout(100);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
// IndexedDB copies run after the frame that wrote; wait until none is pending before leaving.
async function savesSettled(page) {
  await page.waitForFunction(() => Module.airliftSave && !Module.airliftSave.busy && !Module.airliftSave.again,
    null, { timeout: 10000 });
}

try {
  let { context, page, cdp } = await launch();
  report.firstFrameMs = Math.round(await started(page, "first visit"));
  const canvas = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height,
    cw: Module.canvas.clientWidth, ch: Module.canvas.clientHeight, dpr: devicePixelRatio }));
  check(canvas.w === canvas.cw * canvas.dpr && canvas.h === canvas.ch * canvas.dpr,
    `canvas at the pixel ratio (${canvas.w}x${canvas.h} for ${canvas.cw}x${canvas.ch} at ${canvas.dpr})`);
  // The splash: a first run's tap goes straight into mode 1 level 1.
  await page.screenshot({ path: join(out, "splash.png") });
  await tap(page, "TapToStart");
  check(await eventually(page, async () => (await pref(page, "VideoPlayCounter")) === 1, 30000),
    "the first tap starts the first mission, whose opening cut-scene marks itself seen");
  await page.screenshot({ path: join(out, "cutscene.png") });

  // The first-run control chooser is up under the cut-scene and takes the first touch.
  await tap(page, "Choice_buttons");
  check(await eventually(page, async () => (await widget(page, "Choice_buttons")) === null), "the chooser closes");
  await tap(page, "SkipBtn");
  check(await eventually(page, async () => (await widget(page, "SkipBtn")) === null), "the cut-scene ends");
  check(await eventually(page, async () => (await pref(page, "ControlsPopUpOnceShow")) === 1),
    "the control chooser marks itself shown");
  await page.screenshot({ path: join(out, "mission-start.png") });

  const before = await height(page);
  // The rotor spins up for about three seconds of game time before the helicopter lifts.
  await hold(page, cdp, ["SpeedUp"], 45000, async () => (await height(page)) > before + 3);
  const climbed = await height(page);
  check(climbed > before + 2, `holding UP climbs (${before.toFixed(1)} -> ${climbed.toFixed(1)} m)`);
  await hold(page, cdp, ["SpeedUp", "Forward"], 2000);
  await page.screenshot({ path: join(out, "mission-flying.png") });
  const audio = await page.evaluate(() => (typeof AL != "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx.state : "none"));
  console.log(`  audio after touches: ${audio}`);
  await savesSettled(page);

  // Reload: the cut-scene and the chooser are not offered again, the mission's keys are kept.
  await started(page, "reload");
  check((await pref(page, "VideoPlayCounter")) === 1 && (await pref(page, "ControlsPopUpOnceShow")) === 1,
    "after a reload the mission's progress is kept");
  await page.screenshot({ path: join(out, "reload.png") });
  // A returning player's tap leads to the menu, not to the first mission again.
  await tap(page, "TapToStart");
  check((await waitForWidget(page, "PlayBtn", 30000)) !== null, "after a reload the splash leads to the menu");
  check((await widget(page, "SkipBtn")) === null, "after a reload the cut-scene does not play again");
  await page.waitForTimeout(1500);  // the menu's own panels settle (a due daily bonus opens after 1 s)
  await page.screenshot({ path: join(out, "menu.png") });

  // The page hidden pauses the game; shown again it goes on.
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  check((await state(page)).paused === true, "a hidden page pauses the game");
  await page.evaluate(() => {
    delete document.hidden; delete document.visibilityState;
    document.dispatchEvent(new Event("visibilitychange"));
  });
  check((await state(page)).paused === false, "shown again, the game goes on");

  // Device motion reaches the game (the tilt scheme's input): a phone leaning 30 degrees to the right,
  // whatever way the emulated screen is turned.
  const angle = await page.evaluate(() => (screen.orientation ? screen.orientation.angle : 0));
  await page.evaluate((deg) => {
    const a = (deg * Math.PI) / 180, sx = -9.81 * 0.5, sz = 9.81 * 0.866;
    window.dispatchEvent(new DeviceMotionEvent("devicemotion", { interval: 16,
      accelerationIncludingGravity: { x: sx * Math.cos(a), y: sx * Math.sin(a), z: sz } }));
  }, angle);
  await eventually(page, async () => Math.abs((await state(page)).sideways - 0.5) < 0.02);
  const sideways = (await state(page)).sideways;
  check(Math.abs(sideways - 0.5) < 0.02, `device motion reaches the accelerometer (x ${sideways.toFixed(3)}, screen at ${angle} degrees)`);
  await savesSettled(page);
  await context.close();

  // A browser restart with the same profile.
  ({ context, page, cdp } = await launch());
  await started(page, "browser restart");
  // The first mission's chooser answer is kept, and so is the menu visit's reset of the cut-scene counter.
  check((await pref(page, "ControlsPopUpOnceShow")) === 1 && (await pref(page, "VideoPlayCounter")) === 0,
    "after a browser restart the progress is kept");
  await context.close();
} catch (e) {
  check(false, `the browser test ran to the end (${e.message})`);
} finally {
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

writeFileSync(join(out, "report.json"), JSON.stringify(report, null, 2));
console.log(failures.length ? `${failures.length} failed` : "all passed");
process.exit(failures.length ? 1 : 0);
