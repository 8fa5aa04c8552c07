// The cost of a step in two builds of the program, side by side: not a test, a measurement
// (HEAPSORT and BEFORE naming the two programs: node compare.mjs). Both write the pages of
// the same inputs of 1000 numbers; their tabs take turns in one Chromium, so that the
// machine's load touches both alike. A step's cost is its keydown handler's duration as
// Chromium's trace records it, to the microsecond (performance.now gives 0.1 ms on a file).
import fs from "node:fs";
import path from "node:path";
import {execFileSync, folder, numbers, open, start, cleanUp} from "./browser.mjs";

const builds = {before: process.env.BEFORE, now: process.env.HEAPSORT};
const INPUTS = Number(process.env.INPUTS || 3), ROUNDS = Number(process.env.ROUNDS || 2), STEPS = 300;
if (!builds.before || !builds.now) {
  console.log("usage: HEAPSORT=program BEFORE=other-program node compare.mjs");
  process.exit(2);
}
const browser = await start();
const trace = path.join(folder, "trace.json");
const took = {before: {forward: [], back: []}, now: {forward: [], back: []}};
for (let round = 0; round < ROUNDS; round++)
  for (let seed = 1; seed <= INPUTS; seed++)
    for (const build of (round + seed) % 2 ? ["before", "now"] : ["now", "before"]) {
      const page = path.join(folder, `${build}-${seed}.html`);
      execFileSync(builds[build], ["--html=" + page], {input: numbers(1000, 1000 + seed)});
      const tab = await open(browser, page, "#krok=900");
      await tab.tracing.start({path: trace, categories: ["devtools.timeline"]});
      await tab.evaluate(async (steps) => {
        const key = (k) => document.dispatchEvent(new KeyboardEvent("keydown", {key: k, bubbles: true}));
        const frame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
        for (const k of ["ArrowRight", "ArrowLeft"])
          for (let i = 0; i < steps; i++) {
            key(k);
            await frame(); // each step painted before the next, as a person sees it
          }
      }, STEPS);
      await tab.tracing.stop();
      const handlers = JSON.parse(fs.readFileSync(trace, "utf8")).traceEvents
        .filter((e) => e.name === "EventDispatch" && e.ph === "X" && e.args?.data?.type === "keydown")
        .sort((a, b) => a.ts - b.ts).map((e) => e.dur);
      took[build].forward.push(...handlers.slice(0, STEPS));
      took[build].back.push(...handlers.slice(STEPS));
      await tab.close();
    }
await browser.close();
cleanUp();
const mean = (a) => a.reduce((s, x) => s + x, 0) / a.length;
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
console.log(`${INPUTS} inputs of 1000 numbers, ${ROUNDS} rounds, ${STEPS} steps each way a tab`);
for (const way of ["forward", "back"]) {
  const [b, n] = [took.before[way], took.now[way]];
  console.log(`a step ${way}: before mean ${mean(b).toFixed(0)} µs, median ${median(b)} µs; ` +
              `now mean ${mean(n).toFixed(0)} µs, median ${median(n)} µs; now / before ${(mean(n) / mean(b)).toFixed(3)}`);
}
