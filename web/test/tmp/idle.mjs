import { execFileSync } from 'node:child_process';
import { writeFileSync, mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serve } from '../../serve.mjs';
const site = process.argv[2];
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const viewport = { width: 1280, height: 1000 };
writeFileSync(site + '/blank.html', '<!doctype html><html><body style="margin:0;background:#000"><canvas width=320 height=200 style="position:absolute;left:0;top:0;width:1200px;height:900px"></canvas></body></html>');
const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath, headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
const cdp = await browser.newBrowserCDPSession();
async function times() { const m = new Map(); for (const p of (await cdp.send('SystemInfo.getProcessInfo')).processInfo) m.set(p.id, [p.type, p.cpuTime]); return m; }
async function share(page, s) {
  const b = await times(), t0 = Date.now(); await page.waitForTimeout(s * 1000); const a = await times(); const el = (Date.now() - t0) / 1000;
  const by = {}; for (const [id, [type, t]] of a) by[type] = (by[type] || 0) + (t - ((b.get(id) || [0, 0])[1])) / el * 100;
  return Object.entries(by).map(([k, v]) => `${k}=${v.toFixed(2)}`).join(' ');
}
const cases = process.argv.slice(3);
for (const c of cases) {
  const page = await browser.newPage({ viewport });
  if (c === 'ended') {
    await page.addInitScript(() => { window.veltoruneTest = { probeDelayUnits: 5 }; });
    await page.goto(address);
    await page.waitForFunction(() => window.veltoruneTest.ended !== undefined, null, { timeout: 60000 });
  } else if (c === 'served-blank') await page.goto(address + 'blank.html');
  else if (c === 'setcontent-blank') await page.setContent('<!doctype html><html><body style="margin:0;background:#000"><canvas width=320 height=200 style="position:absolute;left:0;top:0;width:1200px;height:900px"></canvas></body></html>');
  else if ((c.startsWith('v_')||c.startsWith('p_')||c.startsWith('g_'))) { await page.route('**/veltorune.js', r => r.fulfill({ body: '', contentType: 'text/javascript' })); await page.goto(address + c + '.html'); }
  else if (c === 'index-nogame') { await page.route('**/veltorune.js', r => r.fulfill({ body: '', contentType: 'text/javascript' })); await page.goto(address); }
  await page.waitForTimeout(2000);
  console.log(c, await share(page, 8));
  await page.close();
}
await browser.close(); server.close();
