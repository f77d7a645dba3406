// Pictures of the web build on phone screens, in landscape and portrait: the menu, and the
// battle a few seconds in with the bot playing. The phones have a notch and rounded corners
// (safe-area insets as DevTools sets them), which the game must keep clear of.
// Usage: node screenshots.js <site> <out folder>
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser, delay } = require('../../tests/web/browser');
const { serve } = require('./serve');

const site = path.resolve(process.argv[2] || 'build/web');
const out = path.resolve(process.argv[3] || 'build/web-shots');
const screens = [
  { name: 'phone-landscape', width: 844, height: 390, scale: 3, insets: { left: 47, right: 47, bottom: 21 } },
  { name: 'phone-portrait', width: 390, height: 844, scale: 3, insets: { top: 47, bottom: 34 } },
  { name: 'small-landscape', width: 667, height: 375, scale: 2 },
  { name: 'tablet-landscape', width: 1180, height: 820, scale: 2 },
];
const views = [
  { name: 'menu', query: '?scene=0&seed=1', seconds: 6 },
  { name: 'battle', query: '?scene=1&seed=1&autoplay', seconds: 14 },
];

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(site, 0);
  const browser = await Browser.launch();
  try {
    for (const screen of screens) {
      for (const view of views) {
        const page = await browser.page(screen);
        if (screen.insets) await page.client.send('Emulation.setSafeAreaInsetsOverride', { insets: screen.insets });
        await page.open(`http://127.0.0.1:${server.address().port}/${view.query}`);
        await page.line(/Gatehold .* starting/, 30000);
        await delay(view.seconds * 1000);
        const file = path.join(out, `${view.name}-${screen.name}.png`);
        await page.screenshot(file);
        console.log(file);
        await page.open('about:blank');
        await page.close();
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`screenshots: ${error.message}`);
  process.exit(1);
});
