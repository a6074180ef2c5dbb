// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The web page in a real browser (Debian's Chromium, driven by
// playwright-core), against the headless program built from the same tree:
//
//   node --test web/test/web.test.mjs
//
// VELTORUNE_WEB_BUILD names the build-web folder of scripts/web.sh (default:
// build-web beside this repository's web/ folder).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';
import { readIndexedPng } from './png.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = resolve(process.env.VELTORUNE_WEB_BUILD || join(repo, 'build-web'));
const site = join(build, 'site');
const headlessProgram = join(build, 'native', 'veltorune');
const shippedGame = join(build, 'native', 'game');
const pageFolder = join(build, 'page');
const tool = join(build, 'native', 'veltorune-tool');
const clock = '12:00:00';

const scratch = mkdtempSync(join(tmpdir(), 'veltorune-web-test-'));
let server, address, browser;

function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/deps.sh --web installs it)');
}

before(async () => {
  server = await serve(site);
  address = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  rmSync(scratch, { recursive: true, force: true });
});

// A browser with a profile of its own, so that storage starts empty. One
// that a failed test left open is closed first: an open browser would keep
// the test run from ever ending.
async function freshBrowser(options = {}) {
  if (browser) {
    await browser.close();
    browser = null;
  }
  const profile = mkdtempSync(join(scratch, 'profile-'));
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(),
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 1280, height: 800 },
    ...options,
  });
}

// Plays the script on the page through the test hook, to the program's end.
async function playInPage(page, script, { reload = false, hook = {} } = {}) {
  await page.addInitScript(([text, time, more]) => { window.veltoruneTest = { script: text, clock: time, ...more }; },
                           [script, clock, hook]);
  if (reload) await page.reload();
  else await page.goto(address);
  await page.waitForFunction(() => window.veltoruneTest.ended !== undefined || window.veltoruneTest.failure,
                             null, { timeout: 180000, polling: 200 });
  return page.evaluate(() => {
    const t = window.veltoruneTest;
    const captures = {};
    for (const [name, c] of Object.entries(t.captures))
      captures[name] = c.kind === 'shot'
        ? { width: c.width, height: c.height, pixels: Array.from(c.pixels), palette: Array.from(c.palette) }
        : { text: c.text };
    return { ended: t.ended, failure: t.failure, gameThread: t.gameThread, captures };
  });
}

// Runs the headless program on a copy of a game folder (the shipped one by
// default; a run may rewrite its settings) and reads back every capture it
// wrote.
function playHeadless(name, script, gameFolder = shippedGame) {
  const folder = mkdtempSync(join(scratch, `${name}-`));
  const game = join(folder, 'game'), out = join(folder, 'out');
  cpSync(gameFolder, game, { recursive: true });
  cpSync(game, out, { recursive: true, filter: () => false });
  execFileSync('mkdir', ['-p', out]);
  writeFileSync(join(folder, 'run.script'), script);
  execFileSync(headlessProgram, ['--headless', '--data', game, '--clock', clock, '--script', join(folder, 'run.script')],
               { cwd: out, stdio: ['ignore', 'ignore', 'inherit'] });
  const captures = {};
  for (const file of readdirSync(out)) {
    const bytes = readFileSync(join(out, file));
    captures[file] = file.endsWith('.png') ? readIndexedPng(bytes) : { text: bytes.toString('utf8') };
  }
  return captures;
}

function assertSameCapture(name, actual, expected) {
  assert.ok(actual, `the page made no capture ${name}`);
  if (expected.text !== undefined) {
    assert.equal(actual.text, expected.text, `${name} differs`);
    return;
  }
  assertSameFrame(name, actual, expected);
  const palette = Buffer.from(actual.palette);
  const entry = [...Array(palette.length / 3).keys()].find((i) => !palette.subarray(3 * i, 3 * i + 3).equals(expected.palette.subarray(3 * i, 3 * i + 3)));
  assert.equal(entry, undefined, `${name}: the DAC differs first at entry ${entry}: ${palette.subarray(3 * entry, 3 * entry + 3).join()} instead of ${expected.palette.subarray(3 * entry, 3 * entry + 3).join()}`);
}

function assertSameFrame(name, actual, expected) {
  assert.equal(`${actual.width}x${actual.height}`, `${expected.width}x${expected.height}`, `${name}: size`);
  const pixels = Buffer.from(actual.pixels);
  const first = pixels.findIndex((v, i) => v !== expected.pixels[i]);
  assert.equal(first, -1, `${name}: the frame differs first at x=${first % actual.width}, y=${Math.floor(first / actual.width)}`);
}

// The walk's captures: the start-up report, the title, the menu, Town1 at
// rest, a dialogue box, the status screen and the debug screen.
const walk = readFileSync(join(repo, 'web/test/capture-points.script'), 'utf8');

// Two of them pulse: the menus rewrite a palette entry every delay unit for
// as long as they wait. The browser's clock keeps up with the script's, but
// each of its waits ends a little late and the next unit counts from there,
// so the game falls behind the script by a few hundred milliseconds over the
// hundreds of units of a fade and a menu, more on a loaded machine. So the
// frame of such a capture must equal the headless one at the same time, and
// its DAC one that the headless program shows on the same screen within a
// whole pulse before (the status menu's takes about 1.6 s); every other
// capture is compared with the one at the same time.
const pulsing = ['01-menu.png', '04-status.png'];
const lagLimitMs = 1800, lagStepMs = 4;

const lagName = (name, lag) => name.replace(/\.png$/, `@${lag}.png`);

// The script with every time made absolute, and a capture every lagStepMs
// milliseconds before each pulsing shot (named NAME@MS.png).
function withLagCaptures(script) {
  const lines = [];
  let time = 0;
  for (const line of script.split('\n')) {
    const words = line.replace(/(^|\s)#.*$/, '').trim().split(/\s+/);
    if (words.length < 2) continue;
    time = words[0].startsWith('+') ? time + Number(words[0].slice(1)) : Number(words[0]);
    lines.push({ time, order: lines.length, text: words.slice(1).join(' ') });
    if (words[1] === 'shot' && pulsing.includes(words[2]))
      for (let lag = lagStepMs; lag <= lagLimitMs; lag += lagStepMs)
        lines.push({ time: time - lag, order: lines.length, text: `shot ${lagName(words[2], lag)}` });
  }
  lines.sort((a, b) => a.time - b.time || a.order - b.order);
  return lines.map((l) => `${l.time} ${l.text}`).join('\n') + '\n';
}

// The page runs the game in a worker where it is cross-origin isolated (as
// the test's server makes it), and in its own thread where it is not (the
// test hook's preciseClock: false stands in for that): both builds play it.
const gameThreads = [['worker', {}], ['page', { preciseClock: false }]];

test('the page plays the walk as the headless program does, in a worker and in the page itself', async () => {
  const expected = playHeadless('walk', withLagCaptures(walk));
  for (const [thread, hook] of gameThreads) {
    browser = await freshBrowser();
    const page = await browser.newPage();
    const played = await playInPage(page, walk, { hook });
    assert.equal(played.failure, undefined);
    assert.equal(played.ended, 0);
    assert.equal(played.gameThread, thread);
    const names = Object.keys(expected).filter((name) => !name.includes('@')).sort();
    assert.equal(names.length, 10, `the headless run made the captures ${names.join(' ')}`);
    for (const name of names) {
      const actual = played.captures[name];
      if (!pulsing.includes(name)) {
        assertSameCapture(name, actual, expected[name]);
        continue;
      }
      assertSameFrame(name, actual, expected[name]);
      const palette = Buffer.from(actual.palette), pixels = Buffer.from(actual.pixels);
      let lag = 0;
      for (; lag <= lagLimitMs; lag += lagStepMs) {
        const candidate = expected[lag ? lagName(name, lag) : name];
        if (candidate.palette.equals(palette) && candidate.pixels.equals(pixels)) break;
      }
      assert.ok(lag <= lagLimitMs, `${name}: the DAC is none the game shows in the ${lagLimitMs} ms before`);
      console.log(`${thread}: ${name}: the page showed what the headless program shows ${lag} ms earlier`);
    }
    await browser.close();
    browser = null;
  }
});

// In the page: how the canvas differs from the capture of that name (each
// of its pixels through its DAC, at the centre of the pixel's enlarged
// cell), or null when it shows it.
function canvasDifference(name) {
  const c = window.veltoruneTest.captures[name];
  const canvas = document.getElementById('screen');
  const across = canvas.width / c.width, down = canvas.height / c.height;
  if (!Number.isInteger(across) || !Number.isInteger(down) || across < 1 || down < 1)
    return `canvas ${canvas.width}x${canvas.height}`;
  const shown = window.veltoruneTest.canvasPixels();
  for (let y = 0; y < c.height; ++y) {
    for (let x = 0; x < c.width; ++x) {
      const dac = 3 * c.pixels[y * c.width + x];
      const at = 4 * ((y * down + (down >> 1)) * canvas.width + x * across + (across >> 1));
      if (shown[at] !== c.palette[dac] || shown[at + 1] !== c.palette[dac + 1] || shown[at + 2] !== c.palette[dac + 2])
        return `canvas pixel (${x}, ${y}) is ${Array.from(shown.slice(at, at + 3)).join()}, ` +
               `the DAC gives ${Array.from(c.palette.slice(dac, dac + 3)).join()}`;
    }
  }
  return null;
}

// Where the game's pictures are drawn: by a worker of their own into the
// canvas the page hands it, by the page where the browser cannot hand a
// canvas over, and by the game itself in the page's own build.
const displays = [
  ['worker', 'worker', {}, () => {}],
  ['worker', 'page', {}, () => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; }],
  ['page', 'page', { preciseClock: false }, () => {}],
];

test('a site that veltorune-tool web writes for another game folder plays that folder', async () => {
  // The German demo: the same maps, other texts in its dialogue boxes.
  const game = join(build, 'native', 'game-de'), folder = mkdtempSync(join(scratch, 'site-de-'));
  const title = 'Veltorune <auf Deutsch>';
  writeSite(game, folder, { title });
  const toOldMan = walk.slice(0, walk.indexOf('+200 key Enter\n+600')) + '+0 quit\n';
  const expected = playHeadless('german', toOldMan, game);
  const english = playHeadless('english', toOldMan);
  assert.notDeepEqual(expected['03-old-man.png'].pixels, english['03-old-man.png'].pixels);
  const copy = await serve(folder);
  try {
    address = `http://127.0.0.1:${copy.address().port}/`;
    for (const [thread, hook] of gameThreads) {
      browser = await freshBrowser();
      const page = await browser.newPage();
      const played = await playInPage(page, toOldMan, { hook });
      assert.equal(played.failure, undefined);
      assert.equal(played.gameThread, thread);
      for (const name of ['00-title.png', '02-town-start.png', '03-old-man.png'])
        assertSameCapture(`${thread}: ${name}`, played.captures[name], expected[name]);
      assert.equal(await page.title(), title);
      const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
      assert.equal(manifest.name, title);
      await browser.close();
      browser = null;
    }
  } finally {
    address = `http://127.0.0.1:${server.address().port}/`;
    copy.close();
  }
});

test('the canvas shows the frame through the DAC, pixel for pixel at a whole scale, from every display', async () => {
  browser = await freshBrowser();
  for (const [gameThread, displayThread, hook, prepare] of displays) {
    const page = await browser.newPage();
    const what = `game in the ${gameThread}, display in the ${displayThread}`;
    await page.addInitScript(prepare);
    // No quit: the title stays on the screen, waiting for a key.
    await page.addInitScript(([time, more]) => {
      window.veltoruneTest = { script: '2500 shot title.png\n', clock: time, ...more };
    }, [clock, hook]);
    await page.goto(address);
    await page.waitForFunction(() => window.veltoruneTest.captures['title.png'], null, { timeout: 30000 });
    assert.deepEqual(await page.evaluate(() => [window.veltoruneTest.gameThread, window.veltoruneTest.displayThread]),
                     [gameThread, displayThread], what);
    // The canvas holds the picture enlarged by whole numbers, from the first
    // present after the game drew it; a canvas that never comes to show it
    // fails below, naming the first pixel that differs.
    await page.waitForFunction(`(${canvasDifference})('title.png') === null`, null, { timeout: 10000 }).catch(() => {});
    assert.equal(await page.evaluate(canvasDifference, 'title.png'), null, what);
    // The page's layout does the last fraction of the 4:3 shape.
    const box = await page.locator('#screen').boundingBox();
    assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${what}: shown at ${box.width}x${box.height}`);
    await page.close();
  }
  await browser.close();
  browser = null;
});

// F12 is the host's screenshot key in the page as in the window: the
// browser downloads the picture as a PNG file, and the game never sees the
// key (the title would go on to the menu at any key).
test('F12 downloads a screenshot and never reaches the game', async () => {
  browser = await freshBrowser();
  const page = await browser.newPage();
  await page.addInitScript(([time]) => {
    window.veltoruneTest = { script: '2500 shot title.png\n6000 shot later.png\n6100 quit\n', clock: time };
  }, [clock]);
  await page.goto(address);
  await page.waitForFunction(() => window.veltoruneTest.captures['title.png'], null, { timeout: 30000 });
  const download = page.waitForEvent('download', { timeout: 30000 });
  await page.keyboard.press('F12');
  const downloaded = await download;
  await page.waitForFunction(() => window.veltoruneTest.ended !== undefined, null, { timeout: 30000 });
  const { shots, title, later } = await page.evaluate(() => {
    const t = window.veltoruneTest;
    const plain = (c) => ({ width: c.width, height: c.height, pixels: Array.from(c.pixels), palette: Array.from(c.palette) });
    return { shots: t.screenshots || [], title: plain(t.captures['title.png']), later: plain(t.captures['later.png']) };
  });
  assert.equal(shots.length, 1);
  assert.match(shots[0].name, /^veltorune-\d{4}-\d\d-\d\d-\d{6}\.png$/);
  const png = Buffer.from(shots[0].bytes);
  assert.equal(downloaded.suggestedFilename(), shots[0].name);
  assert.deepEqual(readFileSync(await downloaded.path()), png);
  const picture = readIndexedPng(png);
  assertSameFrame('the screenshot', picture, title);
  assert.deepEqual(Array.from(picture.palette), title.palette);
  // The 4:3 display's pixel shape, as the window's screenshots say it.
  const shape = png.indexOf('pHYs');
  assert.deepEqual([png.readUInt32BE(shape + 4), png.readUInt32BE(shape + 8), png[shape + 12]], [6, 5, 0]);
  assertSameFrame('the title after F12', later, title);
  await browser.close();
  browser = null;
});

// F10 opens the host's menu over the paused picture (the game never sees
// the key: the title waits on), the arrows move in it, and Esc closes it;
// the picture is the title's again. The bar's buttons stay where they are
// when the picture loses the focus, so a first click on one lands.
test('F10 opens the menu over the picture in the page, and the buttons do not move when the focus goes', async () => {
  browser = await freshBrowser();
  const page = await browser.newPage();
  await page.addInitScript(([time]) => {
    window.veltoruneTest = { script: '2500 shot title.png\n60000 quit\n', clock: time };
  }, [clock]);
  await page.goto(address);
  await page.waitForFunction(() => window.veltoruneTest.captures['title.png'], null, { timeout: 30000 });
  await page.locator('#screen').focus();
  const title = await shownPicture(page);
  // The menu's page names are in yellow (255, 255, 85) in the top row of cells.
  const yellowAtTop = (rgb) => rgb.slice(0, 3 * 320 * 16).some((v, i, a) => i % 3 === 0 && v === 255 && a[i + 1] === 255 && a[i + 2] === 85);
  const waitFor = async (what, ok) => {
    const deadline = Date.now() + 10000;
    let shown = await shownPicture(page);
    while (!ok(shown) && Date.now() < deadline) {
      await page.waitForTimeout(100);
      shown = await shownPicture(page);
    }
    assert.ok(ok(shown), what);
    return shown;
  };
  assert.equal(yellowAtTop(title), false);
  await page.keyboard.press('F10');
  const menu = await waitFor('F10 shows the menu', yellowAtTop);
  await page.keyboard.press('ArrowDown');
  await waitFor('Down moves the cursor', (shown) => shown.some((v, i) => v !== menu[i]));
  await page.keyboard.press('Escape');
  await waitFor('Esc closes the menu, and the title is as it was', (shown) => shown.every((v, i) => v === title[i]));

  const button = page.locator('#state-download');
  const before = await button.boundingBox();
  await page.locator('#screen').evaluate((canvas) => canvas.blur());
  const after = await button.boundingBox();
  assert.deepEqual(after, before, 'the button moved when the picture lost the focus');
  // A note on the states, long enough to wrap (F5 refused on the title).
  await page.locator('#screen').focus();
  await page.keyboard.press('F5');
  await page.waitForFunction(() => document.getElementById('state-status').textContent !== '', null, { timeout: 10000 });
  assert.deepEqual(await button.boundingBox(), before, 'the button moved when a note on the states appeared');
  await browser.close();
  browser = null;
});

// The keys the game takes, Ctrl ones too, are not the browser's as well,
// whichever thread the game runs in; those it does not take, and anything
// with the system key, stay the browser's. (Ctrl+F1 is a key the title
// takes as any key; the keypad's middle key with Ctrl types nothing.)
test('the page keeps from the browser the Ctrl keys the game takes, and only those', async () => {
  const presses = [['Control+F1', true], ['Control+ArrowDown', true], ['Control+Alt+F2', true],
                   ['Control+Numpad5', false], ['Control+KeyM', false], ['Meta+F1', false], ['Meta+KeyA', false]];
  browser = await freshBrowser();
  for (const [thread, hook] of gameThreads) {
    const page = await browser.newPage();
    await page.addInitScript(([time, more]) => {
      window.veltoruneTest = { script: '2500 shot title.png\n', clock: time, ...more };
      window.kept = [];
      window.addEventListener('keydown', (e) => window.kept.push([e.key, e.defaultPrevented]));
    }, [clock, hook]);
    await page.goto(address);
    await page.waitForFunction(() => window.veltoruneTest.captures['title.png'], null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.veltoruneTest.gameThread), thread);
    for (const [keys] of presses) await page.keyboard.press(keys);
    const kept = (await page.evaluate(() => window.kept)).filter(([key]) => !['Control', 'Alt', 'Meta'].includes(key));
    assert.deepEqual(kept.map(([, prevented]) => prevented), presses.map(([, prevented]) => prevented),
                     `${thread}: ${JSON.stringify(kept)}`);
    await page.close();
  }
  await browser.close();
  browser = null;
});

// The page and the window keep one rule: states are numbered in the order
// they were made. "Load state" loads the file it is handed, not the newest
// quick save, and keeps it as the newest only once the game has taken it:
// a file the game refuses is neither kept nor offered for download.
test('F5 keeps a save state in the browser storage, F8 brings it back, the buttons download and load it', async () => {
  for (const [thread, hook] of gameThreads) {
    browser = await freshBrowser({ acceptDownloads: true });
    const page = await browser.newPage();
    await page.addInitScript(([time, more]) => {
      window.veltoruneTest = {
        script: '2500 key Enter\n5100 key Enter\n9000 state before.json\n45000 state after.json\n45100 quit\n',
        clock: time, ...more,
      };
    }, [clock, hook]);
    await page.goto(address);
    await page.waitForFunction(() => window.veltoruneTest.captures['before.json'], null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.veltoruneTest.gameThread), thread);
    const status = () => page.locator('#state-status').textContent();
    const statusIs = (pattern) => page.waitForFunction(
      (source) => new RegExp(source).test(document.getElementById('state-status').textContent), pattern.source,
      { timeout: 10000 });
    // A note goes after a few seconds; the next one is then news.
    const noteGone = () => statusIs(/^$/);
    const states = () => page.evaluate(() => window.veltoruneStorage.list('/persist/states').filter((n) => n.endsWith('.vrstate')).sort());
    const download = async () => {
      await page.evaluate(() => document.getElementById('state-download').click());
      return page.evaluate(() => window.veltoruneTest.downloads.at(-1));
    };
    const hand = async (name, bytes) => {
      const file = join(scratch, `${thread}-${name}`);
      writeFileSync(file, bytes);
      await page.setInputFiles('#state-file', file);
    };

    await page.keyboard.press('F5');
    await statusIs(/Saved quick/);
    const first = await states();
    assert.equal(first.length, 1, thread);
    assert.match(first[0], /^quick_000001_\d{4}-\d\d-\d\d_\d{6}Z_Town1\.vrstate$/);
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(800);
    await page.keyboard.press('F8');
    await statusIs(/Loaded quick/);
    assert.match(await status(), /Loaded quick \(Town1\)/);
    // The button's own click (a pointer's click may first bring up the touch controls, which move it).
    const saved = await download();
    assert.equal(saved.name, first[0]);

    // A newer quick save a step away.
    await noteGone();
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(800);
    await page.keyboard.press('F5');
    await statusIs(/Saved quick/);
    const two = await states();
    assert.equal(two.length, 2, thread);
    const newest = await download();
    assert.notEqual(newest.name, first[0]);

    // A damaged file: refused, not kept, not offered.
    const damaged = Buffer.from(saved.bytes);
    damaged[damaged.length - 1] ^= 0xff;
    await noteGone();
    await hand('damaged.vrstate', damaged);
    await statusIs(/Not loaded/);
    assert.deepEqual(await states(), two, thread);
    assert.equal((await download()).name, newest.name);

    // The first state's file brings the game back there, not to the newer
    // quick save, and is kept, byte for byte, as the newest.
    await noteGone();
    await hand(first[0], Buffer.from(saved.bytes));
    await statusIs(/Loaded the file \(Town1\)/);
    const three = await states();
    assert.equal(three.length, 3, thread);
    const kept = await download();
    assert.ok(!two.includes(kept.name), kept.name);
    assert.deepEqual(kept.bytes, saved.bytes);
    await page.waitForFunction(() => window.veltoruneTest.ended !== undefined, null, { timeout: 60000 });
    const [before, after] = await page.evaluate(() => [window.veltoruneTest.captures['before.json'].text,
                                                       window.veltoruneTest.captures['after.json'].text]);
    assert.equal(JSON.parse(after).PartyPos[0].X, JSON.parse(before).PartyPos[0].X, thread);
    await browser.close();
    browser = null;
  }
});

// The game keeps its settings in the browser's storage, as an installed
// game keeps them in the player's folder.
const settingsPath = '/persist/SPrefs.DAT';
const readSettings = (page) => page.evaluate((path) => new TextDecoder().decode(window.veltoruneStorage.read(path)), settingsPath);

test('the settings file the game writes is there after a reload, for either build', async () => {
  browser = await freshBrowser();
  const page = await browser.newPage();
  // Leaving through the title menu writes the settings; with no sound card
  // the audio setting is written as off.
  const shipped = readFileSync(join(shippedGame, 'Data/SPrefs.DAT'), 'utf8');
  assert.match(shipped, /^0004:-1\r$/m);
  const quit = '2500 key Enter\n+2600 key Up\n+200 key Enter\n+1500 text credits.txt\n+100 key Enter\n';
  const first = await playInPage(page, quit);
  assert.equal(first.ended, 0);
  assert.match(first.captures['credits.txt'].text, /\S/);
  const written = await readSettings(page);
  assert.match(written, /^0004:0\r$/m);

  // The game in the page's own thread reads what the page kept for the
  // game in its worker.
  const second = await playInPage(page, '1000 quit\n', { reload: true, hook: { preciseClock: false } });
  assert.equal(second.ended, 0);
  assert.equal(second.gameThread, 'page');
  assert.equal(await readSettings(page), written);
  await browser.close();
  browser = null;
});

test('a page that cannot start says why in words', async () => {
  // The offline copy would answer the requests that the cases take away.
  browser = await freshBrowser({ serviceWorkers: 'block' });
  const cases = [
    { what: 'no WebAssembly', prepare: (page) => page.addInitScript(() => { delete window.WebAssembly; }),
      words: /could not start: this browser cannot run WebAssembly/ },
    { what: 'no program', prepare: (page) => page.route('**/veltorune*.wasm', (route) => route.fulfill({ status: 404 })),
      words: /could not start: its file veltorune-worker\.wasm could not be downloaded/ },
    // The game's worker, and the worker that shows its pictures.
    ...['game-worker', 'game-display'].map((file) => ({
      what: `no ${file}.js`, prepare: (page) => page.route(`**/${file}.js`, (route) => route.fulfill({ status: 404 })),
      words: new RegExp(`could not start: its file ${file}\\.js could not be downloaded`) })),
    { what: 'no game data', prepare: (page) => page.route('**/veltorune.data', (route) => route.fulfill({ status: 404 })),
      words: /could not start: its file veltorune\.data could not be downloaded \(Not Found\)/ },
    { what: 'opened as a file', url: pathToFileURL(join(site, 'index.html')).href, prepare: () => {},
      words: /could not start: it was opened as a file .* Serve its folder with a web server/ },
  ];
  for (const { what, url, prepare, words } of cases) {
    const page = await browser.newPage();
    await prepare(page);
    await page.goto(url || address);
    await page.waitForFunction(() => /could not/.test(document.getElementById('message').textContent), null,
                               { timeout: 30000 });
    assert.match(await page.textContent('#message'), words, what);
    await page.close();
  }
  await browser.close();
  browser = null;
});

// The picture the canvas shows, as R, G, B of each of the frame's pixels
// (the middle of each enlarged pixel).
async function shownPicture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const { width, height } = canvas, across = width / 320, down = height / 200;
    const data = window.veltoruneTest.canvasPixels();
    const rgb = [];
    for (let y = 0; y < 200; ++y)
      for (let x = 0; x < 320; ++x) {
        const at = 4 * (Math.floor((y + 0.5) * down) * width + Math.floor((x + 0.5) * across));
        rgb.push(data[at], data[at + 1], data[at + 2]);
      }
    return rgb;
  });
}

function pictureOf(capture) {
  const rgb = [];
  for (const index of capture.pixels) rgb.push(...capture.palette.subarray(3 * index, 3 * index + 3));
  return rgb;
}

const boxesOverlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const touchKeys = ['Up', 'Down', 'Left', 'Right', 'Enter', 'Space', 'Esc', 'A', 'F9', 'Menu'];
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The start of the demo to the old man's words, as taps on the controls
// (ms after the previous one) and as the headless program's script.
const tapsToOldMan = [[2700, 'Enter'], [2800, 'Enter'], [3920, 'Up'], [320, 'Up'], [320, 'Left'], [320, 'Left'],
                      [320, 'Left'], [320, 'Left'], [400, 'Space']];
const oldManScript = tapsToOldMan.map(([ms, name]) => `+${ms} key ${name}`).join('\n') +
                     '\n+1200 shot old-man.png\n+100 quit\n';

let phonePage = null;

// The old man's words reach the page's live region, for the player's own
// screen reader, in either build; with a colour filter chosen the canvas
// shows the picture through it while the captures keep the game's colours.
test('the old man speaks into the live region; a colour filter recolours the canvas, not the captures', async () => {
  const spread = (v) => Math.round(Math.min(255, Math.max(0, (v - 127.5) * 1.5 + 127.5)));
  // No quit: the box stays on the screen, waiting for a key.
  const script = oldManScript.replace('+100 quit\n', '');
  for (const [thread, hook] of gameThreads) {
    browser = await freshBrowser();
    const page = await browser.newPage();
    await page.addInitScript(([text, time, more]) => {
      window.veltoruneTest = { script: text, clock: time, access: { filter: 'contrast' }, ...more };
    }, [script, clock, hook]);
    await page.goto(address);
    await page.waitForFunction(() => window.veltoruneTest.captures['old-man.png'], null, { timeout: 60000 });
    assert.equal(await page.textContent('#words'),
                 'OLD MAN: Welcome to Veltorune,\ntraveller! The well water here\nis the sweetest in the land.', thread);
    assert.equal(await page.getAttribute('#words', 'aria-live'), 'polite');
    const capture = await page.evaluate(() => {
      const c = window.veltoruneTest.captures['old-man.png'];
      return { pixels: Array.from(c.pixels), palette: Array.from(c.palette) };
    });
    const plain = pictureOf({ pixels: capture.pixels, palette: Uint8Array.from(capture.palette) });
    const filtered = plain.map(spread);
    assert.notDeepEqual(filtered, plain);
    const deadline = Date.now() + 10000;
    let shown = await shownPicture(page);
    while (Date.now() < deadline && shown.some((v, i) => v !== filtered[i])) shown = await shownPicture(page);
    const first = shown.findIndex((v, i) => v !== filtered[i]);
    assert.equal(first, -1, `${thread}: the canvas differs from the filtered picture first at pixel ${Math.floor(first / 3)}`);
    await browser.close();
    browser = null;
  }
});

test('on a phone the touch controls play the start of the demo as the headless program does', async () => {
  const expected = pictureOf(playHeadless('phone', oldManScript)['old-man.png']);
  browser = await freshBrowser(phone);
  const page = phonePage = await browser.newPage();
  await page.addInitScript(([time]) => { window.veltoruneTest = { script: '', clock: time, tapToStart: true }; },
                           [clock]);
  await page.goto(address);
  // The game waits for the first tap, which starts it.
  await page.getByRole('button', { name: 'Tap to play' }).tap({ timeout: 30000 });
  await page.waitForFunction(() => window.veltoruneTest.startedAt, null, { timeout: 30000 });
  for (const name of touchKeys) await page.getByRole('button', { name, exact: true }).waitFor({ state: 'visible' });

  // In portrait the controls are below the picture, beside it in landscape.
  const picture = await page.locator('#screen').boundingBox();
  for (const name of touchKeys) {
    const box = await page.getByRole('button', { name, exact: true }).boundingBox();
    assert.ok(!boxesOverlap(box, picture) && box.y >= picture.y + picture.height, `${name} covers the picture`);
  }

  const startedAt = await page.evaluate(() => window.veltoruneTest.startedAt);
  let due = startedAt;
  for (const [ms, name] of tapsToOldMan) {
    due += ms;
    await page.waitForTimeout(Math.max(0, due - await page.evaluate(() => performance.now())));
    await page.getByRole('button', { name, exact: true }).tap();
  }
  await page.waitForTimeout(1200);
  let shown = [];
  for (let tries = 0; tries < 25; ++tries, await page.waitForTimeout(200)) {
    shown = await shownPicture(page);
    if (shown.every((v, i) => v === expected[i])) break;
  }
  const first = shown.findIndex((v, i) => v !== expected[i]);
  assert.equal(first, -1, `the picture differs first at x=${Math.floor(first / 3) % 320}, y=${Math.floor(first / 960)}`);

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(300);
  const wide = await page.locator('#screen').boundingBox();
  const pad = await page.locator('#pad').boundingBox(), buttons = await page.locator('#buttons').boundingBox();
  assert.ok(pad.x + pad.width <= wide.x && buttons.x >= wide.x + wide.width, 'in landscape the controls are beside');
  // The picture's stage takes the height it can: the bar keeps only two
  // small buttons (the picture in it is then the largest whole scale).
  const stage = await page.locator('#stage').boundingBox();
  assert.ok(stage.height >= 355, `in landscape the picture's stage is ${stage.height} of 390 pixels high`);
});

test('a held direction repeats while another finger presses a button; a keyboard hides the controls', async () => {
  const page = phonePage;
  await page.evaluate(() => {
    window.typed = [];
    document.getElementById('screen').addEventListener('keydown', (e) => window.typed.push(e.key + (e.repeat ? '+' : '')));
  });
  const centre = async (name) => {
    const b = await page.getByRole('button', { name, exact: true }).boundingBox();
    return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
  };
  const cdp = await browser.newCDPSession(page);
  const left = { ...(await centre('Right')), id: 1 }, talk = { ...(await centre('A')), id: 2 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [left] });
  await page.waitForTimeout(900);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [left, talk] });
  const held = await page.$$eval('.touch-keys button.held', (list) => list.map((b) => b.textContent));
  await page.waitForTimeout(300);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(200);
  const typed = await page.evaluate(() => window.typed);
  assert.deepEqual(held.sort(), ['A', 'Right']);
  assert.equal(typed.filter((k) => k === 'a').length, 1, typed.join(' '));
  assert.equal(typed.filter((k) => k === 'ArrowRight').length, 1);
  // The first repeat after half a second, then 30 a second until let go.
  const repeats = typed.filter((k) => k === 'ArrowRight+').length;
  assert.ok(repeats >= 15 && repeats <= 25, `${repeats} repeats in 1.2 s`);
  assert.equal(await page.$$eval('.touch-keys button.held', (list) => list.length), 0);

  await page.keyboard.press('ArrowDown');
  assert.equal(await page.locator('#pad').isVisible(), false, 'the controls hide when keys are typed');
  await page.locator('#stage').tap();
  assert.equal(await page.locator('#pad').isVisible(), true, 'a touch brings them back');
  // Forced off, they stay off on a touch screen, after a reload too.
  const mode = page.locator('#touch-mode');
  while (!/off/.test(await mode.textContent())) await mode.click();
  await page.locator('#stage').tap();
  assert.equal(await page.locator('#pad').isVisible(), false);
  await page.reload();
  await page.locator('#stage').tap();
  assert.equal(await page.locator('#pad').isVisible(), false);
  await browser.close();
  browser = null;
});

// The site in a folder of its own, whose files the test may change.
function siteCopy() {
  const folder = mkdtempSync(join(scratch, 'site-'));
  cpSync(site, folder, { recursive: true });
  return folder;
}

// The site of a game folder as veltorune-tool web writes it, from the page
// folder given (the build's own by default).
function writeSite(game, folder, { page = pageFolder, title = 'Veltorune - Demo, Build 3' } = {}) {
  execFileSync(tool, ['web', '--force', '--page', page, '--title', title, game, folder], { stdio: ['ignore', 'ignore', 'inherit'] });
}

// A changed file of the page gets a new version of sw.js, as the tool makes it.
function rebuildWithChangedCss(folder) {
  const page = mkdtempSync(join(scratch, 'page-'));
  cpSync(pageFolder, page, { recursive: true });
  writeFileSync(join(page, 'page.css'), readFileSync(join(page, 'page.css'), 'utf8') + '#bar { color: #ddd; }\n');
  writeSite(shippedGame, folder, { page });
}

const workerVersion = (page) => page.evaluate(() => caches.keys());

test('after one visit the page starts offline; a new version replaces the old copy whole', async () => {
  const folder = siteCopy();
  const copy = await serve(folder);
  const url = `http://127.0.0.1:${copy.address().port}/`;
  try {
    browser = await freshBrowser(phone);
    const page = await browser.newPage();
    await page.addInitScript(([time]) => {
      window.veltoruneTest = { script: '2500 shot title.png\n', clock: time, serviceWorker: true };
    }, [clock]);
    await page.goto(url);
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
    const [first] = await workerVersion(page);
    assert.equal(first, `veltorune-${/var version = '([0-9a-f]{16})'/.exec(readFileSync(join(folder, 'sw.js'), 'utf8'))[1]} ${url}`);
    const cdp = await browser.newCDPSession(page);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);

    await browser.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.veltoruneTest.captures['title.png'] || window.veltoruneTest.failure, null,
                               { timeout: 60000 });
    assert.equal(await page.evaluate(() => window.veltoruneTest.failure), undefined);
    await browser.setOffline(false);

    // A new version: the page offers it, and once taken every file is new.
    rebuildWithChangedCss(folder);
    await page.reload();
    await page.locator('#update button').click({ timeout: 60000 });
    await page.waitForFunction((old) => navigator.serviceWorker.controller &&
                                 caches.keys().then((k) => (window.cacheNames = k)) && window.cacheNames &&
                                 window.cacheNames.length === 1 && window.cacheNames[0] !== old, first,
                               { timeout: 60000, polling: 200 });
    assert.match(await page.evaluate(() => fetch('page.css').then((r) => r.text())), /#bar \{ color: #ddd; \}/);
    await browser.close();
    browser = null;
  } finally {
    copy.close();
  }
});
