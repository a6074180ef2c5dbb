import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serve } from '../../serve.mjs';
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const server = await serve(process.argv[2]);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath, headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
const cdp = await browser.newBrowserCDPSession();
async function times() { const m = new Map(); for (const p of (await cdp.send('SystemInfo.getProcessInfo')).processInfo) m.set(p.id, p.cpuTime); return m; }
async function share(page, s) { const b = await times(), t0 = Date.now(); await page.waitForTimeout(s * 1000); const a = await times(); let d = 0; for (const [id, t] of a) d += t - (b.get(id) || 0); return (100 * d / ((Date.now() - t0) / 1000)).toFixed(1); }
for (const url of process.argv.slice(3)) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
  if (url === 'bare') await page.setContent(`<!doctype html><html><body style="margin:0;background:#000"><canvas width=320 height=200 style="position:absolute;left:59px;top:0px;width:1162px;height:872px;image-rendering:pixelated"></canvas><script>
const canvas=document.querySelector('canvas'),ctx=canvas.getContext('2d');const image=new ImageData(56,28),pixels=new Uint32Array(image.data.buffer);let n=0;
setInterval(()=>{n=(n+1)&255;pixels.fill(0xff000000|n*0x010101);ctx.putImageData(image,100,100);},1000/60);</script></body></html>`);
  else await page.goto(address + url);
  await page.waitForTimeout(1500);
  console.log(url, await share(page, 8));
  await page.close();
}
await browser.close(); server.close();
