import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from '../../serve.mjs';
const site = process.argv[2];
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath, headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
const cdp = await browser.newBrowserCDPSession();
const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
await page.addInitScript((t) => { window.veltoruneTest = t; }, { script: process.argv[3].replace(/;/g, '\n') + '\n', clock: '12:00:00' });
await page.goto(address);
await page.waitForTimeout(Number(process.argv[4]));
const s = await page.context().newCDPSession(page);
await s.send('Profiler.enable'); await s.send('Profiler.setSamplingInterval', { interval: 200 });
async function times() { const m = new Map(); for (const p of (await cdp.send('SystemInfo.getProcessInfo')).processInfo) m.set(p.id, [p.type, p.cpuTime]); return m; }
const b = await times();
await s.send('Profiler.start');
await page.waitForTimeout(5000);
const { profile } = await s.send('Profiler.stop');
const a = await times();
const by = {}; for (const [id, [type, t]] of a) by[type] = (by[type] || 0) + (t - ((b.get(id) || [0, 0])[1])) / 5 * 100;
console.log(Object.entries(by).map(([k, v]) => `${k}=${v.toFixed(2)}`).join(' '));
const self = new Map(); const dt = profile.timeDeltas; const byId = new Map(profile.nodes.map(n => [n.id, n]));
const counts = new Map(); for (const id of profile.samples) counts.set(id, (counts.get(id) || 0) + 1);
let total = 0; for (const [id, c] of counts) { const n = byId.get(id); const k = n.callFrame.functionName + ' ' + n.callFrame.url.split('/').pop() + ':' + n.callFrame.lineNumber; self.set(k, (self.get(k) || 0) + c); total += c; }
console.log('samples', total);
for (const [k, c] of [...self].sort((x, y) => y[1] - x[1]).slice(0, 25)) console.log((100 * c / total).toFixed(1).padStart(5), k);
await browser.close(); server.close();
