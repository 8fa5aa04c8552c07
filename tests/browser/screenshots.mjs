// The README's pictures of the page, made from real pages of the program:
//   HEAPSORT=build/test/heapsort node tests/browser/screenshots.mjs docs/screenshots
// 5 numbers in the middle of an insert, a move selected; 1000 numbers, the whole tree
// fitted; 31 numbers on a phone; 31 numbers with "Sprawdz sie" on, a question waiting for
// its answer after one answered.
import path from "node:path";
import {cleanUp, make, numbers, open, start} from "./browser.mjs";

const into = path.resolve(process.argv[2] || "docs/screenshots");
const browser = await start();
const shots = [
  {name: "insert-5", input: "4 1.5 -3 10 6 0\n", step: 4, move: 3, width: 1366, height: 768},
  {name: "fitted-1000", input: numbers(1000, 2024), step: 1400, move: 0, width: 1366, height: 768},
  {name: "phone-31", input: numbers(31, 31), step: 40, move: 4, width: 390, height: 844},
  {name: "question-31", input: numbers(31, 31), step: 40, questions: 2, width: 1366, height: 768},
];
for (const s of shots) {
  const {file} = make(s.name, s.input);
  const tab = await open(browser, file, "#krok=" + s.step, s.width, s.height);
  if (s.move > 0) await tab.click(`#ruchy li:nth-child(${s.move}) button`);
  if (s.width < 500) await tab.evaluate(() => document.getElementById("sterowanie").scrollIntoView());
  if (s.questions) { // the first question answered by its first button, then on to the next one
    await tab.click("#sprawdz");
    for (let asked = 0; asked < s.questions;) {
      await tab.keyboard.press("ArrowRight");
      if (await tab.$("#odpowiedzi button:not(#dalej)")) {
        if (++asked < s.questions) await tab.keyboard.press("Enter");
      }
    }
    await tab.evaluate(() => window.scrollTo(0, 0));
  }
  await tab.screenshot({path: path.join(into, s.name + ".png")});
  await tab.close();
}
await browser.close();
cleanUp();
console.log(`pictures in ${into}: ${shots.map((s) => s.name + ".png").join(", ")}`);
