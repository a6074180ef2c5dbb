// Figures of the web page in Chromium, as name=value lines:
//
//   node web/test/measure.mjs [BUILD]     (BUILD: the build-web folder)
//
// the download (the page's files, as served and gzipped), the time from
// opening the page to the title picture, the delay unit (1,000 units while
// the palette changes before each, as in a fade) and the processor time of
// all of Chromium's processes while the game waits on the map.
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
const idleSeconds = 20;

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

async function open(test) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.addInitScript((t) => { window.veltoruneTest = t; }, test);
  await page.goto(address);
  return page;
}

// The title: the first picture in graphics mode after the start-up report.
{
  const page = await open({ script: '', clock: '12:00:00' });
  await page.waitForFunction(() => window.veltoruneTest.firstPictureAt, null, { timeout: 60000 });
  const t = await page.evaluate(() => window.veltoruneTest);
  console.log(`load_to_program_ms=${Math.round(t.startedAt)}\nload_to_title_ms=${Math.round(t.firstPictureAt)}`);
  await page.close();
}

{
  const page = await open({ probeDelayUnits: 1000 });
  await page.waitForFunction(() => window.veltoruneTest.ended !== undefined, null, { timeout: 120000 });
  process.stdout.write(await page.evaluate(() => window.veltoruneTest.captures['delay-units'].text));
  await page.close();
}

// Past the title and its menu onto Town1, then nothing.
{
  const cdp = await browser.newBrowserCDPSession();
  const processes = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;
  const page = await open({ script: '2500 key Enter\n+2600 key Enter\n', clock: '12:00:00' });
  await page.waitForTimeout(10000);
  const before = await processes(), start = Date.now();
  await page.waitForTimeout(idleSeconds * 1000);
  const after = await processes(), seconds = (Date.now() - start) / 1000;
  let share = 0;
  for (const p of after) {
    const spent = (p.cpuTime - (before.find((q) => q.id === p.id)?.cpuTime || 0)) / seconds;
    share += spent;
    if (spent >= 0.001) console.log(`idle_map_cpu_percent_${p.type.replace(/\W/g, '_')}_${p.id}=${(100 * spent).toFixed(1)}`);
  }
  console.log(`idle_map_cpu_percent=${(100 * share).toFixed(1)}`);
  await page.close();
}

await browser.close();
server.close();
