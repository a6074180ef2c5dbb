import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serve } from '../../serve.mjs';
const site = process.argv[2];
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath, headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
const cdp = await browser.newBrowserCDPSession();
async function threads() {
  const m = new Map();
  for (const { id: p, type: ptype0 } of (await cdp.send('SystemInfo.getProcessInfo')).processInfo) {
    let tasks = []; try { tasks = readdirSync(`/proc/${p}/task`); } catch { continue; }
    const ptype = ptype0 + p;
    for (const t of tasks) {
      try { const st = readFileSync(`/proc/${p}/task/${t}/stat`, 'utf8'); const comm = st.slice(st.indexOf('(') + 1, st.lastIndexOf(')'));
        const f = st.slice(st.lastIndexOf(')') + 2).split(' '); m.set(`${p}/${t}`, [ptype + ':' + comm, Number(f[11]) + Number(f[12])]); } catch {}
    }
  }
  return m;
}
async function report(label, page) {
  const b = await threads(); await page.waitForTimeout(5000); const a = await threads();
  const by = {}; for (const [k, [name, t]] of a) { const d = t - ((b.get(k) || [0, 0])[1]); if (d > 0) by[name] = (by[name] || 0) + d / 5; }
  console.log(label, b.size, a.size, Object.entries(by).sort((x, y) => y[1] - x[1]).slice(0, 14).map(([k, v]) => `${k}=${v.toFixed(1)}`).join(' '));
}
const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } }); page.on('console', m => console.log('console', m.text())); page.on('pageerror', e => console.log('err', e.message));
await page.addInitScript((t) => { window.veltoruneTest = t; }, { script: process.argv[3].replace(/;/g, '\n') + '\n', clock: '12:00:00' });
await page.goto(address);
await page.waitForTimeout(Number(process.argv[4])); console.log((await cdp.send('SystemInfo.getProcessInfo')).processInfo.map(p=>p.type+p.id+':'+p.cpuTime.toFixed(2)).join(' '));
console.log(await page.evaluate(() => [document.hidden, document.hasFocus(), JSON.stringify(window.veltoruneTest).slice(0,300)])); await report('game', page); if (process.argv[5]) { for (const u of process.argv.slice(5)) { const p2 = await browser.newPage(); await p2.goto(address + u); await p2.waitForTimeout(1000); await report(u, p2); await p2.close(); } }
await page.close();
const peer = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
await peer.setContent(`<!doctype html><html><body style="margin:0;background:#000"><canvas width=320 height=200 style="position:absolute;left:59px;top:0px;width:1162px;height:872px;image-rendering:pixelated"></canvas><script>
const canvas=document.querySelector('canvas'),ctx=canvas.getContext('2d');const image=new ImageData(320,200),pixels=new Uint32Array(image.data.buffer);let n=0;
setInterval(()=>{n=(n+1)&255;pixels.fill(0xff000000|n*0x010101);ctx.putImageData(image,0,0,0,0,56,28);},1000/70);</script></body></html>`);
await peer.waitForTimeout(1000);
await report('peer', peer);
await browser.close(); server.close();
