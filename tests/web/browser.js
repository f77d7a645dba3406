// Headless Chromium for the browser tests and figures: started with a fresh profile on
// 127.0.0.1, driven over its DevTools protocol, with a phone's screen when asked.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const CDP = require('chrome-remote-interface');

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

function delay(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function waitFor(what, test, timeoutMs, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await delay(stepMs);
  }
}

class Browser {
  static async launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gatehold-chromium-'));
    const args = [
      '--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--autoplay-policy=no-user-gesture-required', '--mute-audio',
      '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0',
      `--user-data-dir=${profile}`, 'about:blank',
    ];
    // Chromium refuses to run as root inside its sandbox; elsewhere the sandbox stays on.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    // Its own process group, so that closing ends its helper processes too.
    const child = spawn(chromiumPath, args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    let errors = '';
    child.stderr.on('data', (chunk) => { errors = (errors + chunk).slice(-4000); });
    const browser = new Browser(child, profile);
    const portFile = path.join(profile, 'DevToolsActivePort');
    try {
      const port = await waitFor('the DevTools port', () => {
        if (child.exitCode !== null) throw new Error(`chromium exited: ${errors}`);
        return fs.existsSync(portFile) && Number(fs.readFileSync(portFile, 'utf8').split('\n')[0]);
      }, 20000);
      browser.port = port;
    } catch (error) {
      await browser.close();
      throw error;
    }
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
  }

  // A page target with its console collected; `phone` gives it a phone's screen and touch.
  async page({ width = 844, height = 390, scale = 3, phone = true } = {}) {
    const client = await CDP({ host: '127.0.0.1', port: this.port });
    const { Page, Runtime, Emulation } = client;
    const page = new Page_(client);
    Runtime.consoleAPICalled(({ args }) => {
      page.lines.push(args.map((a) => (a.value !== undefined ? String(a.value) : a.description)).join(' '));
    });
    Runtime.exceptionThrown(({ exceptionDetails }) => {
      page.lines.push(`Uncaught ${(exceptionDetails.exception?.description || exceptionDetails.text) + JSON.stringify(exceptionDetails.stackTrace?.callFrames?.map(f=>f.functionName))}`);
    });
    await Promise.all([Page.enable(), Runtime.enable()]);
    await Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: scale, mobile: phone });
    if (phone) await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
    return page;
  }

  async close() {
    if (this.child.exitCode === null) {
      const exited = new Promise((resolve) => this.child.once('exit', resolve));
      this.signal('SIGTERM');
      await Promise.race([exited, delay(5000)]);
      if (this.child.exitCode === null) {
        this.signal('SIGKILL');
        await Promise.race([exited, delay(2000)]);
      }
    }
    // Helpers of the browser may outlive it by a moment.
    this.signal('SIGKILL');
    await delay(200);
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.error(`could not remove the browser profile ${this.profile}: ${error.message}`);
    }
  }
}

Browser.prototype.signal = function (name) {
  try {
    process.kill(-this.child.pid, name);
  } catch (error) {
    // The group is gone already.
  }
};

class Page_ {
  constructor(client) {
    this.client = client;
    this.lines = [];
  }

  async open(url) {
    this.lines = [];
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.navigate({ url });
    await loaded;
  }

  // On a loaded machine a reload that a new worker takes over has, rarely, never fired its load
  // event (4 runs in 10 at a load of 30-47 on 15 cores; the cause is not found): after 60 s it is
  // reloaded once more, said on the console, rather than left to the test's overall timeout.
  async reload() {
    for (let attempt = 1; ; ++attempt) {
      this.lines = [];
      const loaded = this.client.Page.loadEventFired();
      await this.client.Page.reload({ ignoreCache: false });
      let timer;
      const late = new Promise((resolve) => { timer = setTimeout(() => resolve('late'), 60000); });
      const outcome = await Promise.race([loaded.then(() => 'loaded'), late]);
      clearTimeout(timer);
      if (outcome === 'loaded') return;
      if (attempt === 2) throw new Error('a reload fired no load event twice in 60 s');
      console.log('browser test: a reload fired no load event in 60 s; reloading again');
    }
  }

  // The first console line that matches, waiting for it.
  line(pattern, timeoutMs, from = 0) {
    return waitFor(`a console line like ${pattern}`, () => this.lines.slice(from).find((l) => pattern.test(l)), timeoutMs);
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.client.Runtime.evaluate({ expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${(exceptionDetails.exception?.description || exceptionDetails.text) + JSON.stringify(exceptionDetails.stackTrace?.callFrames?.map(f=>f.functionName))}`);
    return result.value;
  }

  // One finger's gesture in CSS pixels: down at the first point, moved through the others, up
  // at the last; `waits` are the milliseconds after each point (a single number for all). The
  // events go out on time without waiting for the page to acknowledge each, as a finger does
  // not wait for a busy page either.
  async touch(points, waits = 16, id = 1) {
    const { Input } = this.client;
    const at = ([x, y]) => [{ x, y, id, radiusX: 4, radiusY: 4, force: 1 }];
    const wait = (i) => (Array.isArray(waits) ? waits[i] ?? 16 : waits);
    const sent = [Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: at(points[0]) })];
    await delay(wait(0));
    for (let i = 1; i < points.length; ++i) {
      sent.push(Input.dispatchTouchEvent({ type: 'touchMove', touchPoints: at(points[i]) }));
      await delay(wait(i));
    }
    sent.push(Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: at(points[points.length - 1]) }));
    await Promise.all(sent);
  }

  async tap(x, y) {
    await this.touch([[x, y]], 60);
  }

  async screenshot(file) {
    const { data } = await this.client.Page.captureScreenshot({ format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  async close() {
    await this.client.close();
  }
}

module.exports = { Browser, delay, waitFor };
