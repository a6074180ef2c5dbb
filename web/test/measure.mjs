// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Figures of the web page in Chromium, as name=value lines:
//
//   node web/test/measure.mjs [BUILD]     (BUILD: the build-web folder)
//
// the download (the page's files, as served and gzipped), which build of the
// game the page runs (game_thread: worker where it is cross-origin isolated,
// as here), the time from opening the page to the title picture, the delay unit (1,000 units while
// the palette changes before each, as in a fade; with the page's timing
// worker and, as yielding_delay_*, without it), and the processor time of
// all of Chromium's processes in the game's states (software rendering: no
// GPU), each beside the same figure of a minimal page that makes the same
// changes to a canvas of the same size shown at the same size, at the same
// rate, and nothing else (an idle page: a 70 Hz timer that does nothing,
// and the canvas alone as state_still_page_cpu_percent) (state_cpu_percent,
// state_peer_cpu_percent and state_cpu_ratio: medians of the rounds, which
// VELTORUNE_MEASURE_ROUNDS sets, 3 by default; state_cpu_ratio_rounds).
// VELTORUNE_MEASURE_STATES=status_menu,host_menu measures those states
// alone (host_menu: the F10 menu open over Town1).
// VELTORUNE_MEASURE_COLOURFILTER=protanopia (or another filter) measures the
// page with that colour filter chosen.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = join(resolve(process.argv[2] || join(repo, 'build-web')), 'site');
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const viewport = { width: 1280, height: 1000 };

let total = 0, gzipped = 0;
for (const file of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, file));
  total += bytes.length;
  gzipped += gzipSync(bytes, { level: 9 }).length;
  console.log(`size_${file.replace(/\W/g, '_')}=${bytes.length}`);
}
console.log(`size_total=${total}\nsize_total_gzip=${gzipped}`);

const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath, headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const cdp = await browser.newBrowserCDPSession();

// VELTORUNE_MEASURE_COLOURFILTER names a colour filter the page shows the
// game through.
const colourFilter = process.env.VELTORUNE_MEASURE_COLOURFILTER;

async function open(test) {
  if (colourFilter) test = { ...test, access: { filter: colourFilter } };
  const page = await browser.newPage({ viewport });
  await page.addInitScript((t) => { window.veltoruneTest = t; }, test);
  await page.goto(address);
  return page;
}

// Processor time of all of the browser's processes, in seconds.
async function processTimes() {
  const times = new Map();
  for (const p of (await cdp.send('SystemInfo.getProcessInfo')).processInfo) times.set(p.id, p.cpuTime);
  return times;
}

// The share of a core that all processes spent over the next seconds.
async function cpuShare(page, seconds) {
  const before = await processTimes(), start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const after = await processTimes(), elapsed = (Date.now() - start) / 1000;
  let spent = 0;
  for (const [id, time] of after) spent += time - (before.get(id) || 0);
  return spent / elapsed;
}

// The minimal page: a canvas of the game's picture's size, shown where the
// game shows it, into which a timer puts a rectangle of new pixels at the
// rate the game changed its canvas, of the size and at the place it changed
// on average (where a rectangle lies decides how many of the compositor's
// tiles it touches).
// rate null: the canvas alone, with no timer at all (the floor of an idle
// page on this machine).
function peerPage({ width, height, box, rate, rect, smoothing }) {
  return `<!doctype html><html><body style="margin:0;background:#000">
<canvas width="${width}" height="${height}" style="position:absolute;left:${box.x}px;top:${box.y}px;width:${box.width}px;height:${box.height}px;image-rendering:${smoothing}"></canvas>
<script>
const canvas = document.querySelector('canvas'), ctx = canvas.getContext('2d');
const [x, y, w, h] = [${rect.join(', ')}];
const image = new ImageData(${width}, ${height}), pixels = new Uint32Array(image.data.buffer);
let n = 0;
function change() {
  n = (n + 1) & 255;
  pixels.fill(0xff000000 | n * 0x010101);
  ctx.putImageData(image, 0, 0, x, y, w, h);
}
${rate === null ? '' : `setInterval(${rate > 0 ? 'change' : '() => {}'}, ${1000 / (rate || 70)});`}
</script></body></html>`;
}

async function peerShareOf(peerState, seconds) {
  const peer = await browser.newPage({ viewport });
  await peer.setContent(peerPage(peerState));
  await peer.waitForTimeout(1000);
  const share = await cpuShare(peer, seconds);
  await peer.close();
  return share;
}

// The demo's start to the map; the lead's first cell in Town1 has two free
// cells above and then four to the left.
const toMap = ['1500 key Enter', '4100 key Enter'];
const onMap = 8100, walkStart = onMap + 700;
function walkingKeys() {
  const lines = [`${onMap} key Up`, `${onMap + 350} key Up`];
  // A key every 20 ms, as a held key repeats: four steps left, four back.
  let direction = 'Left';
  for (let t = walkStart; t < walkStart + 12000;) {
    for (const end = t + 620; t < end; t += 20) lines.push(`${t} key ${direction}`);
    direction = direction === 'Left' ? 'Right' : 'Left';
  }
  return lines;
}
// name: script, measured from, for (s), and keys pressed in the page (the
// host's own, which no script line presses) a second before.
const states = {
  title_menu: [toMap.slice(0, 1), 5, 8],
  map_idle: [toMap, 10, 8],
  walking: [[...toMap, ...walkingKeys()], walkStart / 1000 + 1, 8],
  status_menu: [[...toMap, `${onMap} key Esc`], 11, 8],
  host_menu: [toMap, 11, 8, ['F10']],
};

// The title: the first picture in graphics mode after the start-up report.
{
  const page = await open({ script: '', clock: '12:00:00' });
  await page.waitForFunction(() => window.veltoruneTest.firstPictureAt, null, { timeout: 60000 });
  const t = await page.evaluate(() => window.veltoruneTest);
  console.log(`game_thread=${t.gameThread}`);
  console.log(`load_to_program_ms=${Math.round(t.startedAt)}\nload_to_title_ms=${Math.round(t.firstPictureAt)}`);
  await page.close();
}

// The delay unit with the page's timing worker, then without it (as where
// the page is not cross-origin isolated): delay_ and yielding_delay_ lines.
for (const [prefix, preciseClock] of [['', true], ['yielding_', false]]) {
  const page = await open({ probeDelayUnits: 1000, preciseClock });
  await page.waitForFunction(() => window.veltoruneTest.ended !== undefined, null, { timeout: 120000 });
  if (preciseClock) console.log(`cross_origin_isolated=${await page.evaluate(() => crossOriginIsolated)}`);
  const text = await page.evaluate(() => window.veltoruneTest.captures['delay-units'].text);
  process.stdout.write(text.replace(/^/gm, prefix).replace(new RegExp(`${prefix}$`), ''));
  await page.close();
}

// One state of the game measured once, then the minimal page that makes the
// same changes: the game's share, the peer's, and what the game showed.
async function measureState(name, [lines, from, seconds, keys = []]) {
  const page = await open({ script: lines.join('\n') + '\n', clock: '12:00:00' });
  await page.waitForFunction(() => window.veltoruneTest.startedAt, null, { timeout: 60000 });
  const startedAt = await page.evaluate(() => window.veltoruneTest.startedAt);
  const waitFor = async (ms) => {
    const now = await page.evaluate(() => performance.now());
    await page.waitForTimeout(Math.max(0, ms - (now - startedAt)));
  };
  if (keys.length) {
    await waitFor(from * 1000 - 1000);
    await page.locator('#screen').focus();
    for (const key of keys) await page.keyboard.press(key);
  }
  await waitFor(from * 1000);
  const before = await page.evaluate(() => window.veltoruneTest.shown());
  const share = await cpuShare(page, seconds);
  const seen = await page.evaluate(() => {
    const canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
    return { shown: window.veltoruneTest.shown(), width: canvas.width, height: canvas.height,
             box: { x: box.x, y: box.y, width: box.width, height: box.height },
             smoothing: getComputedStyle(canvas).imageRendering };
  });
  await page.close();
  // The counts are 32-bit cells where the game runs in a worker.
  const c = Object.fromEntries(Object.keys(before).map((k) => [k, (seen.shown[k] - before[k]) | 0]));
  const count = c.count || 1, rate = c.count / seconds, area = c.count ? c.area / c.count : 0;
  const mean = (v) => Math.round((v || 0) / count);
  const rect = [mean(c.left), mean(c.top), Math.max(1, mean(c.width)), Math.max(1, mean(c.height))];
  const peerShare = await peerShareOf({ ...seen, rate, rect }, seconds);
  const stillShare = rate === 0 ? await peerShareOf({ ...seen, rate: null, rect }, seconds) : null;
  return { share, peerShare, stillShare, seen, rate, area, rect };
}

// Each state ROUNDS times (VELTORUNE_MEASURE_ROUNDS, default 3), the game
// and its minimal page one after the other each time: a share of eight
// seconds moves by a few percent of a core from one measure to the next on
// a shared machine, so the ratio printed is the median of the rounds', with
// every round's beside it.
const rounds = Math.max(1, Number(process.env.VELTORUNE_MEASURE_ROUNDS || 3));
const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
// VELTORUNE_MEASURE_STATES=a,b measures those states alone.
const chosen = (process.env.VELTORUNE_MEASURE_STATES || '').split(',').filter(Boolean);
for (const [name, state] of Object.entries(states)) {
  if (chosen.length && !chosen.includes(name)) continue;
  const runs = [];
  for (let round = 0; round < rounds; ++round) runs.push(await measureState(name, state));
  const { seen, rate, area, rect } = runs[runs.length - 1];
  const percent = (share) => (100 * share).toFixed(1);
  const ratios = runs.map((r) => r.share / Math.max(r.peerShare, 1e-3));
  if (rate === 0) console.log(`${name}_still_page_cpu_percent=${percent(median(runs.map((r) => r.stillShare)))}`);
  console.log(`${name}_canvas=${seen.width}x${seen.height}@${Math.round(seen.box.width)}x${Math.round(seen.box.height)}`);
  console.log(`${name}_changes_per_second=${rate.toFixed(1)}\n${name}_changed_pixels_mean=${Math.round(area)}`);
  console.log(`${name}_changed_rect_mean=${rect[2]}x${rect[3]}+${rect[0]}+${rect[1]}`);
  console.log(`${name}_cpu_percent=${percent(median(runs.map((r) => r.share)))}`);
  console.log(`${name}_peer_cpu_percent=${percent(median(runs.map((r) => r.peerShare)))}`);
  console.log(`${name}_cpu_ratio=${median(ratios).toFixed(2)}`);
  console.log(`${name}_cpu_ratio_rounds=${ratios.map((r) => r.toFixed(2)).join(',')}`);
}

await browser.close();
server.close();
