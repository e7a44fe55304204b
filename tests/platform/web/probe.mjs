import puppeteer from 'puppeteer-core';
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'],
  userDataDir: '/tmp/chr-probe' });
const page = await browser.newPage();
await page.emulate({ viewport: { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
page.on('console', m => console.log('console:', m.text()));
page.on('pageerror', e => console.log('pageerror:', e.message));
await page.goto(process.argv[2] || 'http://127.0.0.1:8771/prankhouse.html');
await new Promise(r => setTimeout(r, Number(process.argv[3] || 15000)));
await page.screenshot({ path: '/tmp/probe.png' });
console.log('title:', await page.title());
await browser.close();
