// How long the page's script takes for a step at 1000 numbers, and how fast play goes at
// its fastest speed: not a test, a measurement (node bench.mjs, HEAPSORT naming the
// program). Distinct inputs, one tab each; the script's own time for a step is the time
// its key handler takes, which changes the document; Chromium's layout and paint follow.
import {cleanUp, make, numbers, open, start} from "./browser.mjs";

const INPUTS = Number(process.env.INPUTS || 5);
const browser = await start();
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const rows = [];
for (let seed = 1; seed <= INPUTS; seed++) {
  const {file} = make("bench-" + seed, numbers(1000, 1000 + seed));
  const tab = await open(browser, file);
  const t = await tab.evaluate(async () => {
    const key = (k) => document.dispatchEvent(new KeyboardEvent("keydown", {key: k, bubbles: true}));
    const frame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    const time = async (what, count) => {
      const all = [];
      for (let i = 0; i < count; i++) {
        const t0 = performance.now();
        what(i);
        all.push(performance.now() - t0);
        await frame(); // each step painted before the next, as a person sees it
      }
      return all;
    };
    const suwak = document.getElementById("suwak");
    const jump = (i) => { suwak.value = 2 * ((i * 397) % 1000); suwak.dispatchEvent(new Event("input")); };
    const link = async (k) => {
      location.hash = "#krok=" + k;
      await new Promise((done) => window.addEventListener("hashchange", done, {once: true}));
      await frame();
    };
    await link(900);
    const forward = await time(() => key("ArrowRight"), 200);
    const back = await time(() => key("ArrowLeft"), 200);
    const jumps = await time(jump, 20);
    // play at the fastest speed, step by step, for 5 s
    document.getElementById("po-ruchu").checked = false;
    document.getElementById("tempo").value = "100";
    await link(100);
    const from = Number(suwak.value);
    document.getElementById("graj").click();
    await new Promise((done) => setTimeout(done, 5000));
    document.getElementById("graj").click();
    return {forward, back, jumps, played: Number(suwak.value) - from};
  });
  rows.push(t);
  await tab.close();
}
await browser.close();
cleanUp();
const all = (f) => rows.flatMap(f);
const pct = (a, p) => [...a].sort((x, y) => x - y)[Math.floor(a.length * p)];
const ms = (a) => `median ${median(a).toFixed(2)} ms, 9 in 10 within ${pct(a, 0.9).toFixed(2)} ms, slowest ${Math.max(...a).toFixed(2)} ms`;
console.log(`${INPUTS} inputs of 1000 numbers, Chromium ${process.env.CHROMIUM || "/usr/bin/chromium"}`);
console.log(`a step forward: ${ms(all((r) => r.forward))}`);
console.log(`a step back:    ${ms(all((r) => r.back))}`);
console.log(`a jump (slider): ${ms(all((r) => r.jumps))}`);
console.log(`play at the fastest speed, 5 s: ${rows.map((r) => r.played).join(", ")} steps (50 at its rate)`);
