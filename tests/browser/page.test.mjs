// The page in a real browser session: what each step and each move shows, the controls,
// the tree's fit and zoom, and the layout at a phone's width.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {after, before, describe, test} from "node:test";
import {fileURLToPath} from "node:url";
import {cleanUp, make, numbers, open, settled, start, stepLines} from "./browser.mjs";
import {heapCode} from "./code.mjs";
import {model} from "./model.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser.close(); cleanUp(); });

// The values as typed, their texts as the first listing writes them, and as the page
// names them: in full where two values would read alike.
function entered(input, out) {
  const values = input.trim().split(/\s+/).map(Number).slice(0, -1);
  const listing = out.split("\n")[3].split(", ").slice(0, -1);
  assert.equal(listing.length, values.length);
  const alike = (i) => values.some((v, j) => listing[j] === listing[i] && v !== values[i]);
  return {values, listing, texts: listing.map((t, i) => (alike(i) ? String(values[i]) : t))};
}

// What the page shows now: the step's line, the arrays, the moves, and which slots of the
// tree and the array carry each mark.
function shown() {
  const $ = (s) => Array.from(document.querySelectorAll(s));
  const marks = (cls) => $("#drzewo .wezel." + cls).map((g) => Number(g.querySelector(".nr").textContent));
  const cells = (cls) => $("#kopiec li." + cls).map((li) => Number(li.dataset.i));
  return {
    krok: document.getElementById("krok").textContent,
    kopiec: $("#kopiec li").map((li) => li.textContent),
    drzewo: $("#drzewo .wezel").filter((g) => !g.classList.contains("brak"))
      .sort((a, b) => a.dataset.i - b.dataset.i).map((g) => g.querySelector(".w").textContent),
    liczniki: document.getElementById("liczniki").textContent,
    wektor: $("#wektor li").map((li) => li.textContent),
    wektorZm: $("#wektor li.zm").map((li) => Number(li.dataset.i)),
    ruchy: $("#ruchy li").map((li) => li.textContent),
    zm: marks("zm"), por: marks("por"), dziura: marks("dziura"),
    kopiecZm: cells("zm"), kopiecPor: cells("por"), kopiecDziura: cells("dziura"),
  };
}

const CASES = [
  ["readme", "4 1.5 -3 10 0\n"],
  ["ties", "2 1 2 2 1 1 2 0\n"],
  ["equal", "3 3 3 3 3 3 0\n"],
  ["descending", "16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0\n"],
  ["random31", numbers(31, 31)],
  ["alike", "1.0000001 1.0000002 1 0.99999999 0\n"],
];

describe("every step", () => {
  for (const [name, input] of CASES) {
    test(`${name}: the line, the arrays and the moves of every step, forward and back`, async () => {
      const {file, out} = make(name, input, ["--kroki"]);
      const {values, listing, texts} = entered(input, out);
      const steps = model(values, texts);
      const lines = stepLines(out);
      const tab = await open(browser, file);
      const seen = [];
      seen.push(await tab.evaluate(shown));
      for (let k = 1; k <= steps.length; k++) {
        await tab.keyboard.press("ArrowRight");
        seen.push(await tab.evaluate(shown));
      }
      const back = [];
      back[steps.length] = seen[steps.length];
      for (let k = steps.length - 1; k >= 0; k--) {
        await tab.keyboard.press("ArrowLeft");
        back[k] = await tab.evaluate(shown);
      }
      for (let k = 0; k <= steps.length; k++) {
        const s = seen[k];
        const m = k > 0 ? steps[k - 1] : {moves: [], heap: [], vector: new Array(values.length).fill(null)};
        const at = `step ${k}`;
        assert.equal(s.krok, lines[k], at);
        const heapTexts = m.heap.map((i) => texts[i]);
        assert.deepEqual(s.kopiec, heapTexts, at);
        assert.deepEqual(s.drzewo, heapTexts, at);
        assert.deepEqual(s.ruchy, m.moves.map((x) => x.text), at);
        assert.deepEqual(s.wektor, m.vector.map((i) => (i === null ? "" : listing[i])), at);
        // comparisons and writes: in this step, and since the start
        const upTo = steps.slice(0, k);
        const sum = (f) => upTo.reduce((a, x) => a + f(x), 0);
        assert.match(s.liczniki, new RegExp(`^Porownania wartosci: ${m.comparisons || 0} w tym kroku, ` +
          `${sum((x) => x.comparisons)} od poczatku; zapisy wartosci: ${m.writes || 0} w tym kroku, ` +
          `${sum((x) => x.writes)} od poczatku\\.`), at);
        // the step's written slots, and nothing of the step before
        const written = [...new Set(m.moves.map((x) => x.zapis).filter((z) => z > 0 && z <= m.heap.length))];
        assert.deepEqual(s.zm.sort((a, b) => a - b), written.sort((a, b) => a - b), at);
        assert.deepEqual(s.kopiecZm, s.zm, at);
        assert.deepEqual([s.por, s.dziura], [[], []], at);
        assert.deepEqual(s.wektorZm, k > values.length ? [2 * values.length - k] : [], at);
        assert.deepEqual(back[k], s, `${at}, come back to`);
      }
      assert.deepEqual(tab.errors, []);
      await tab.close();
    });
  }
});

// The line of the heap's code that makes each kind of move, as main.cpp has it.
const LINES = {
  start: "int hole = ++heap_size;", rodzic: "while (parent != 0 && heap[parent] > x) {",
  korzen: "while (parent != 0 && heap[parent] > x) {", schodzi: "heap[hole] = heap[parent];",
  wychodzi: "values[i] = min();", pusty: "double last = heap[heap_size--];",
  ostatnia: "double last = heap[heap_size--];", dzieci: "return heap[right] > heap[left] ? left : right;",
  jedno: "return left;", dziecko: "while (child != 0 && last > heap[child]) {",
  liscie: "while (child != 0 && last > heap[child]) {", idzie: "heap[hole] = heap[child];",
};
const STOPS = ["heap[hole] = x;", "heap[hole] = last;"]; // an insert's, a removal's

test("each move selected: the heap as it stands, the marks, and the line of code that made it", async () => {
  const input = "5 3 8 1 4 7 2 2 6 0\n";
  const {file, out} = make("moves", input);
  const {values, texts} = entered(input, out);
  const steps = model(values, texts);
  const kinds = new Set();
  for (const k of [1, 4, 8, 9, 10, 11, 13, 16, 17, 18]) {
    // a tab of its own for each step: a jump by the address would race the link the page writes
    const tab = await open(browser, file, "#krok=" + k);
    assert.ok((await tab.$eval("#licznik", (l) => l.textContent)).startsWith("krok " + k + " "));
    const whole = await tab.$eval("#kod .linia[aria-current=true]", (l) => l.textContent.trim());
    assert.equal(whole, k <= values.length ? "insert(values[i]);" : "remove_min();", `step ${k}`);
    const moves = steps[k - 1].moves;
    for (let j = 0; j < moves.length; j++) {
      await tab.click(`#ruchy li:nth-child(${j + 1}) button`);
      const s = await tab.evaluate(shown);
      const m = moves[j];
      const at = `step ${k}, move ${j + 1}: ${m.text}`;
      const sorted = (a) => [...a].sort((x, y) => x - y);
      assert.deepEqual(s.zm, m.zapis ? [m.zapis] : [], at);
      assert.deepEqual(sorted(s.por), sorted(m.por), at);
      assert.deepEqual(s.dziura, m.dziura ? [m.dziura] : [], at);
      assert.deepEqual([s.kopiecZm, sorted(s.kopiecPor), s.kopiecDziura], [s.zm, sorted(s.por), s.dziura], at);
      // the heap as it stands: the hole holds the value looking for its place, a root gone is empty
      const heap = m.heap.map((i) => (i === null ? "" : texts[i]));
      assert.deepEqual([s.drzewo, s.kopiec], [heap, heap], at);
      // comparisons and writes made up to this move: in the step, and since the start
      const before = (f) => steps.slice(0, k - 1).reduce((a, x) => a + f(x), 0);
      assert.match(s.liczniki, new RegExp(`^Porownania wartosci: ${m.comparisonsSoFar} w tym kroku, ` +
        `${before((x) => x.comparisons) + m.comparisonsSoFar} od poczatku; zapisy wartosci: ${m.writesSoFar} ` +
        `w tym kroku, ${before((x) => x.writes) + m.writesSoFar} od poczatku\\.`), at);
      assert.equal(await tab.$eval(`#ruchy li:nth-child(${j + 1}) button`, (b) => b.getAttribute("aria-pressed")),
                   "true", at);
      const code = await tab.evaluate(() => [document.querySelectorAll("#kod .linia[aria-current=true]").length,
        document.querySelector("#kod .linia[aria-current=true]").textContent.trim(),
        document.getElementById("zmienne").textContent]);
      const line = m.kind === "staje" ? STOPS[k <= values.length ? 0 : 1] : LINES[m.kind];
      assert.deepEqual([code[0], code[1].startsWith(line)], [1, true], `${at}: ${code[1]}`);
      assert.ok(code[2].startsWith(code[1].trim()), at);
      for (const slot of m.por) // the values compared stand among the variables
        assert.ok(code[2].includes(" = " + heap[slot - 1]), `${at}: ${code[2]}`);
      kinds.add(m.kind);
    }
    assert.deepEqual(tab.errors, []);
    await tab.close();
  }
  assert.deepEqual([...kinds].sort(), [...Object.keys(LINES), "staje"].sort(), "every kind of move");
});

test("the page's code is main.cpp's insert, min_child, remove_min and heapsort, less the page's notes",
     async () => {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const source = fs.readFileSync(path.join(here, "..", "..", "main.cpp"), "utf8");
  const {file} = make("code", "4 1.5 -3 10 0\n");
  const tab = await open(browser, file, "#krok=1");
  const lines = await tab.$$eval("#kod .linia", (l) => l.map((x) => x.textContent));
  const expected = heapCode(source);
  assert.ok(expected.some((l) => l.includes("heap[hole] = x;")) && !expected.some((l) => /notuj_/.test(l)));
  assert.deepEqual(lines, expected);
  await tab.close();
});

// The question that a move asks, as the model answers it, or null.
const asks = (m) => (m.answer !== null && ["rodzic", "dzieci", "dziecko", "staje"].includes(m.kind) ? m.answer : null);

describe("Sprawdz sie: the page asks before each move that decides something", () => {
  for (const [name, input] of [["readme", "4 1.5 -3 10 0\n"], ["ties", "2 1 2 2 1 1 2 0\n"],
                               ["random15", numbers(15, 15)]]) {
    test(`${name}: every question's right answer, wrong ones, the tally, by keyboard and by a click`, async () => {
      const {file, out} = make("quiz-" + name, input);
      const {values, texts} = entered(input, out);
      const steps = model(values, texts);
      const tab = await open(browser, file, "", 1366, 768);
      await tab.focus("#sprawdz");
      await tab.keyboard.press("Space");
      let asked = 0, right = 0;
      for (let k = 1; k <= steps.length; k++) {
        for (let j = 0; j < steps[k - 1].moves.length; j++) {
          const m = steps[k - 1].moves[j];
          const at = `step ${k}, move ${j + 1}: ${m.text}`;
          await tab.keyboard.press("ArrowRight");
          const answer = asks(m);
          const q = await tab.evaluate(() => ({
            answers: Array.from(document.querySelectorAll("#odpowiedzi button:not(#dalej)")).map((b) => b.textContent),
            focus: document.activeElement.closest("#odpowiedzi") !== null,
            shown: document.querySelectorAll("#ruchy li:not(.brak)").length,
            line: document.getElementById("krok").textContent,
          }));
          if (answer === null) {
            assert.deepEqual(q.answers, [], at);
          } else {
            // the question waits, the move and the heap after the step not yet told
            assert.ok(q.answers.length >= 2 && q.focus, at);
            assert.equal(q.shown, j, at);
            assert.ok(q.line.endsWith(" ..."), at);
            const slots = typeof answer === "number";
            const good = slots ? q.answers.findIndex((t) => t.split(":")[0] === "miejsce " + answer)
              : (answer === "gora" ? 0 : 1);
            assert.ok(good >= 0, `${at}: ${q.answers}`);
            const wrong = asked % 3 === 2;
            if (slots && asked % 3 === 1) { // a click on the tree's node or the array's cell
              await tab.click(asked % 2 ? `#drzewo .wezel[data-i="${answer}"]` : `#kopiec li[data-i="${answer}"]`);
            } else {
              for (let n = 0; n < (wrong ? (good + 1) % q.answers.length : good); n++) await tab.keyboard.press("Tab");
              await tab.keyboard.press("Enter");
            }
            asked++;
            if (!wrong) right++;
            const said = await tab.$eval("#ocena", (o) => o.textContent);
            assert.ok(said.startsWith(wrong ? "Zle: " : "Dobrze: "), `${at}: ${said}`);
            if (typeof answer === "number") assert.ok(said.endsWith(" " + answer + "."), `${at}: ${said}`);
            else assert.ok(said.includes(answer === "gora" ? "idzie w gore" : "zostaje"), `${at}: ${said}`);
            assert.equal(await tab.$eval("#wynik", (w) => w.textContent), `${right} z ${asked}`, at);
          }
          // the move shown, and the ones after it not yet
          const now = await tab.evaluate(() => [document.querySelector("#ruchy button[aria-pressed=true]").textContent,
            document.querySelectorAll("#ruchy li:not(.brak)").length]);
          assert.deepEqual(now, [m.text, j + 1], at);
        }
      }
      assert.ok(asked > 0);
      // going back, jumping and coming forward again through questions answered ask nothing
      // and count nothing
      await tab.keyboard.press("Home");
      await tab.keyboard.press("End");
      for (let j = 0; j < 3; j++) await tab.keyboard.press("ArrowLeft");
      for (let j = 0; j < 8; j++) {
        await tab.keyboard.press("ArrowRight");
        assert.deepEqual([await tab.$eval("#wynik", (w) => w.textContent),
                          await tab.$$eval("#odpowiedzi button:not(#dalej)", (b) => b.length)],
                         [`${right} z ${asked}`, 0], `forward again, move ${j + 1}`);
      }
      assert.deepEqual(tab.errors, []);
      await tab.close();
    });
  }
});

test("each button goes its way; at an end it says it has nothing to do and keeps the focus", async () => {
  const {file} = make("buttons", "4 1.5 -3 10 0\n");
  const tab = await open(browser, file, "#krok=3");
  const step = () => tab.$eval("#suwak", (s) => Number(s.value));
  const cases = [["#nastepny", 4], ["#poprzedni", 3], ["#ostatni", 8], ["#nastepny", 8], ["#pierwszy", 0],
                 ["#poprzedni", 0], ["#nastepny", 1]];
  for (const [button, expected] of cases) {
    await tab.click(button);
    assert.equal(await step(), expected, button);
  }
  // by keyboard: focus the next-step button, go to the end, and stay on it
  await tab.click("#ostatni");
  await tab.click("#poprzedni");
  assert.equal(await step(), 7);
  await tab.focus("#nastepny");
  await tab.keyboard.press("Enter");
  assert.equal(await step(), 8);
  assert.equal(await tab.$eval("#nastepny", (b) => [b.getAttribute("aria-disabled"), b === document.activeElement]
    .join()), "true,true");
  await tab.keyboard.press("Enter");
  assert.equal(await step(), 8);
  // which buttons have nothing to do, at each end and one step from it
  for (const [k, disabled] of [[0, "true,true,false,false"], [1, "false,false,false,false"],
                               [7, "false,false,false,false"], [8, "false,false,true,true"]]) {
    await tab.click(k <= 1 ? "#pierwszy" : "#ostatni");
    if (k === 1) await tab.click("#nastepny");
    if (k === 7) await tab.click("#poprzedni");
    assert.equal(await tab.$$eval("#sterowanie button[aria-disabled]", (b) => b.map((x) =>
      x.getAttribute("aria-disabled")).join()), disabled, `step ${k}`);
  }
  // the first ArrowDown in the list selects the first move, the next one the second
  await tab.click("#pierwszy");
  await tab.click("#nastepny");
  await tab.focus("#ruchy li button");
  for (const n of [1, 2]) {
    await tab.keyboard.press("ArrowDown");
    assert.equal(await tab.$$eval("#ruchy button", (b) => b.findIndex((x) => x.getAttribute("aria-pressed") === "true")),
                 n - 1, `ArrowDown ${n}`);
  }
  await tab.click("#ostatni");
  // a move's button keeps the focus in the list as the step changes
  await tab.focus("#ruchy li button");
  await tab.keyboard.press("ArrowLeft");
  assert.equal(await step(), 7);
  assert.equal(await tab.evaluate(() => document.activeElement.closest("#ruchy") !== null), true);
  assert.equal(await tab.$eval("#krok", (k) => k.getAttribute("aria-live")), "polite");
  assert.deepEqual(tab.errors, []);
  await tab.close();
});

test("values are written as the listings write them, and the longest fit in their node", async () => {
  const input = "1234567 0.00001 -1.23456789e-300 1e100 0.5 -2.5e-7 99999.9 0\n";
  const {file, out} = make("texts", input);
  const listing = out.split("\n")[3].split(", ").slice(0, -1);
  assert.ok(listing.includes("1.23457e+06") && listing.includes("1e-05") && listing.includes("-1.23457e-300"));
  for (const [width, height] of [[1366, 768], [390, 844]]) {
    const tab = await open(browser, file, "#krok=7", width, height);
    const s = await tab.evaluate(shown);
    assert.deepEqual([...s.kopiec].sort(), [...listing].sort());
    const fits = await tab.evaluate(() => Array.from(document.querySelectorAll("#drzewo .wezel")).map((g) => {
      const r = g.querySelector("rect").getBBox();
      const t = g.querySelector(".w").getBBox();
      return t.width <= r.width - 2 ? "" : g.querySelector(".w").textContent;
    }).filter((x) => x));
    assert.deepEqual(fits, [], `${width} px`);
    // no number broken across lines, in the numbers as entered and the step's line
    const broken = await tab.evaluate(() => {
      const bad = [];
      for (const id of ["liczby", "krok"]) {
        const text = document.getElementById(id);
        const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
        for (let node; (node = walker.nextNode());) {
          const re = /[^\s,|]+/g;
          for (let m; (m = re.exec(node.data));) {
            const range = document.createRange();
            range.setStart(node, m.index);
            range.setEnd(node, m.index + m[0].length);
            if (new Set(Array.from(range.getClientRects()).map((r) => Math.round(r.top))).size > 1) bad.push(m[0]);
          }
        }
      }
      return bad;
    });
    assert.deepEqual(broken, [], `${width} px`);
    assert.deepEqual(tab.errors, []);
    await tab.close();
  }
});

// The whole tree in its box, the step's path in view, no sideways scrolling of the page.
async function check_view(tab, at) {
  const v = await tab.evaluate(() => {
    const box = document.getElementById("drzewo").getBoundingClientRect();
    const inside = (r) => r.left >= box.left - 0.5 && r.right <= box.right + 0.5 && r.top >= box.top - 0.5 &&
      r.bottom <= box.bottom + 0.5;
    const nodes = Array.from(document.querySelectorAll("#drzewo .wezel:not(.brak)"));
    const path = nodes.filter((g) => g.matches(".zm, .por, .dziura"));
    const slot = (g) => Number(g.querySelector(".nr").textContent);
    const end = path.reduce((a, g) => (a === null || slot(g) > slot(a) ? g : a), null);
    return {
      out: nodes.filter((g) => !inside(g.querySelector("rect").getBoundingClientRect())).length,
      pathOut: end !== null && !inside(end.querySelector("rect").getBoundingClientRect()) ? 1 : 0,
      path: path.length,
      sideways: document.documentElement.scrollWidth - window.innerWidth,
    };
  });
  assert.equal(v.sideways <= 0, true, `${at}: the page scrolls sideways by ${v.sideways} px`);
  return v;
}

test("the whole tree fits at first; zoom, keys and resizes keep the step's path in view", async () => {
  for (const [name, count] of [["five", 5], ["thirtyone", 31], ["thousand", 1000]]) {
    const {file} = make("view-" + name, numbers(count, count));
    const mid = Math.round(count * 1.5);
    for (const [width, height] of [[1366, 768], [390, 844]]) {
      const tab = await open(browser, file, "#krok=" + mid, width, height);
      const at = `${name} at ${width} px`;
      let v = await check_view(tab, at);
      assert.equal(v.out, 0, `${at}: nodes outside the box`);
      assert.ok(v.path > 0, at);
      for (const way of ["button", "keys", "wheel"]) {
        for (let i = 0; i < 6; i++) {
          if (way === "button") await tab.click("#wiecej");
          else if (way === "keys") { await tab.focus("#drzewo"); await tab.keyboard.press("+"); }
          else {
            const box = await tab.$eval("#drzewo", (d) => d.getBoundingClientRect().toJSON());
            await tab.mouse.move(box.left + 5, box.top + box.height / 2);
            await tab.mouse.wheel({deltaY: -200});
          }
        }
        await settled(tab);
        v = await check_view(tab, `${at}, zoomed by ${way}`);
        if (count > 5) assert.ok(v.out > 0, `${at}, zoomed by ${way}: the zoom shows a part`);
        assert.equal(v.pathOut, 0, `${at}, zoomed by ${way}: the path leaves the box`);
        await tab.click("#nastepny");
        await tab.click("#nastepny");
        v = await check_view(tab, `${at}, zoomed by ${way}, then a step`);
        assert.equal(v.pathOut, 0, `${at}, zoomed by ${way}, then a step`);
        await tab.click("#calosc");
        assert.equal((await check_view(tab, at)).out, 0, `${at}: the whole tree again`);
      }
      // zoomed in, turned to a phone and back
      for (let i = 0; i < 8; i++) await tab.click("#wiecej");
      for (const [w, h] of [[390, 844], [1366, 768]]) {
        await tab.setViewport({width: w, height: h});
        await settled(tab);
        v = await check_view(tab, `${at}, resized to ${w}`);
        assert.equal(v.pathOut, 0, `${at}, resized to ${w}`);
      }
      assert.deepEqual(tab.errors, []);
      await tab.close();
    }
  }
});

test("a narrow path to the right of a zoomed-in view is brought into view", async () => {
  const {file} = make("right", Array.from({length: 31}, (_, i) => i + 1).join(" ") + " 0\n");
  for (const [width, height] of [[1366, 768], [390, 844]]) {
    const tab = await open(browser, file, "#krok=16", width, height); // the path 16, 8 on the left
    for (let i = 0; i < 4; i++) await tab.click("#wiecej");
    for (let k = 17; k <= 31; k++) { // each insert's path, 2 slots, one leaf further right
      await tab.keyboard.press("ArrowRight");
      const out = await tab.evaluate(() => {
        const box = document.getElementById("drzewo").getBoundingClientRect();
        return Array.from(document.querySelectorAll("#drzewo .wezel.zm, #drzewo .wezel.por, #drzewo .wezel.dziura"))
          .filter((g) => { const r = g.getBoundingClientRect(); return r.left < box.left || r.right > box.right; })
          .map((g) => g.dataset.i);
      });
      assert.deepEqual(out, [], `step ${k} at ${width} px`);
    }
    await tab.close();
  }
});

// Every frame of the page from step 0 on, each step whole and then each of its moves, in the
// page itself: the values a selected move marks (written, compared, the hole) each shown at
// 12 px or more, inside the tree's box and on top; with all, every value of the heap; with
// together, the step's controls, the tree and the selected move (or heap[]) on one screen.
function frames(all, together, first, from, to) {
  const problems = [];
  const drzewo = document.getElementById("drzewo");
  const key = (k) => document.body.dispatchEvent(new KeyboardEvent("keydown", {key: k, bubbles: true}));
  const seen = (g, at) => {
    const t = g.querySelector(".w"), r = t.getBoundingClientRect(), box = drzewo.getBoundingClientRect();
    const size = parseFloat(getComputedStyle(t).fontSize);
    const rect = g.querySelector("rect").getBoundingClientRect(), mid = (rect.top + rect.bottom) / 2;
    const on = (x, y) => { const e = document.elementFromPoint(x, y); return e && e.closest(".wezel") === g; };
    const top = on((r.left + r.right) / 2, (r.top + r.bottom) / 2) && on(rect.left + rect.width / 4, mid) &&
      on(rect.right - rect.width / 4, mid);
    if (getComputedStyle(t).display === "none" || size < 12 || r.width === 0 && t.textContent !== "" ||
        rect.left < box.left || rect.right > box.right || rect.top < box.top || rect.bottom > box.bottom ||
        r.left < rect.left - 0.5 || r.right > rect.right + 0.5 || !top)
      problems.push(`${at}: slot ${g.dataset.i} "${t.textContent}" at ${size} px`);
  };
  const check = (at, move) => {
    drzewo.scrollIntoView({block: "nearest"});
    const nodes = Array.from(drzewo.querySelectorAll(".wezel:not(.brak)"));
    nodes.filter((g) => all || (move && g.matches(".zm, .por, .dziura"))).forEach((g) => seen(g, at));
    if (together && document.querySelector(together)) {
      const b = document.querySelector(together).getBoundingClientRect();
      const t = document.getElementById(first).getBoundingClientRect();
      if (Math.max(b.bottom, drzewo.getBoundingClientRect().bottom) - t.top > innerHeight)
        problems.push(`${at}: ${together} and the tree are not on one screen`);
    }
  };
  while (Number(document.getElementById("suwak").value) < from) key("ArrowRight");
  for (let k = from; k <= to; k++) {
    check(`step ${k}`, false);
    const moves = document.querySelectorAll("#ruchy button");
    for (let j = 0; j < moves.length; j++) {
      moves[j].click();
      check(`step ${k}, move ${j + 1}`, true);
    }
    key("ArrowRight");
  }
  return problems.slice(0, 5);
}

describe("readable where lessons happen: every value named is shown, 12 px or more, inside the box", () => {
  const SCREENS = [["laptop", 1366, 768, 1, 31], ["projector", 1920, 1080, 1, 31],
                   ["projector at 200 %", 960, 540, 2, 31], ["phone", 390, 844, 3, 15]];
  for (const [screen, width, height, scale, most] of SCREENS) {
    test(`${screen}, ${width}x${height}: 5, 15 and 31 numbers, every step and move`, async () => {
      for (const count of [5, 15, 31]) {
        const {file} = make(`seen-${count}`, numbers(count, count + 3));
        const tab = await open(browser, file, "", width, height);
        await tab.setViewport({width, height, deviceScaleFactor: scale});
        await settled(tab);
        const phone = screen === "phone";
        const problems = await tab.evaluate(frames, count <= most, phone ? "#ruch-teraz" : "#kopiec li:last-child",
                                            phone ? "nastepny" : "drzewo", 0, 2 * count);
        assert.deepEqual(problems, [], `${count} numbers`);
        assert.deepEqual(tab.errors, []);
        await tab.close();
      }
    });
  }
  test("zoomed in at 31 numbers, and the whole tree of 1000: the values named", async () => {
    for (const [count, zoom, from, to] of [[31, 3, 0, 62], [1000, 0, 995, 1005]]) {
      const {file} = make(`seen-z-${count}`, numbers(count, count + 5));
      const tab = await open(browser, file, "", 1366, 768);
      for (let i = 0; i < zoom; i++) await tab.click("#wiecej");
      assert.deepEqual(await tab.evaluate(frames, false, "", "", from, to), [], `${count} numbers`);
      await tab.close();
    }
  });
});

test("on paper: no controls, the tree inside the page's width, marks kept, the step's moves whole", async () => {
  const {file} = make("paper", numbers(31, 9));
  const tab = await open(browser, file, "#krok=40", 1366, 768);
  await tab.emulateMediaType("print");
  await tab.setViewport({width: 718, height: 1000}); // A4 less the margins, at 96 px an inch
  await settled(tab);
  const marks = ["none 1.5px"]; // a plain node's frame; then one compared, one written
  for (const [move, mark] of [[4, ".por:not(.dziura)"], [5, ".zm"]]) {
    await tab.click(`#ruchy li:nth-child(${move}) button`);
    marks.push(await tab.$eval(`#drzewo .wezel${mark} rect`, (x) =>
      getComputedStyle(x).strokeDasharray + " " + getComputedStyle(x).strokeWidth));
  }
  const paper = await tab.evaluate(() => {
    const box = document.getElementById("svg").getBoundingClientRect();
    const out = Array.from(document.querySelectorAll("#drzewo .wezel:not(.brak) rect"))
      .filter((r) => { const b = r.getBoundingClientRect(); return b.left < box.left - 0.5 || b.right > box.right + 0.5; });
    const shown = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
    const whole = (id) => document.getElementById(id).scrollHeight <= document.getElementById(id).clientHeight + 1;
    return {controls: shown("sterowanie") || shown("widok"), wide: box.right <= innerWidth && box.left >= 0,
            out: out.length, whole: whole("ruchy-ramka") && whole("krok"),
            sideways: document.documentElement.scrollWidth - innerWidth};
  });
  assert.deepEqual([paper.controls, paper.wide, paper.out, paper.whole, paper.sideways <= 0],
                   [false, true, 0, true, true], JSON.stringify(paper));
  // written and compared tell themselves apart without colour: a frame drawn unlike the plain one
  assert.equal(new Set(marks).size, 3, marks.join());
  await tab.close();
});

test("a screen reader hears the step's line whole, each cell named, an empty cell as empty", async () => {
  const {file} = make("ears", "4 1.5 -3 10 0\n");
  const tab = await open(browser, file, "#krok=6", 1366, 768);
  await tab.click("#ruchy li:nth-child(1) button"); // the root leaves for vector[1]
  const name = async (selector) => {
    const node = await tab.accessibility.snapshot({root: await tab.$(selector), interestingOnly: false});
    return node.name;
  };
  assert.equal(await tab.$eval("#krok", (k) => k.getAttribute("aria-atomic") + k.getAttribute("aria-live")),
               "truepolite");
  for (const [selector, heard] of [
    ["#kopiec li[data-i='1']", "miejsce 1: puste, wartosc wyszla do vector"],
    ["#kopiec li[data-i='2']", "miejsce 2: 4"],
    ["#wektor li[data-i='1']", "vector[1]: puste"],
    ["#wektor li[data-i='2']", "vector[2]: 1.5, zapisane"],
    ["#wektor li[data-i='3']", "vector[3]: -3"],
  ])
    assert.equal(await name(selector), heard, selector);
  await tab.click("#ruchy li:nth-child(4) button"); // 10 compared with 4, in the hole at the root
  assert.equal(await name("#kopiec li[data-i='2']"), "miejsce 2: 4, porownywane");
  assert.equal(await name("#kopiec li[data-i='1']"),
               "miejsce 1: 10, porownywane, dziura z wartoscia, ktora szuka miejsca");
  const line = await tab.accessibility.snapshot({root: await tab.$("#krok"), interestingOnly: false});
  const text = (n) => (n.children || []).map((c) => (c.role === "StaticText" ? c.name : text(c))).join("");
  assert.equal(text(line), "usunieto 1.5: 4 | 10");
  await tab.close();
  // the heap's every value, up to 31 of them
  const {file: more} = make("ears-31", numbers(31, 2));
  const full = await open(browser, more, "#krok=31", 1366, 768);
  const heard = text(await full.accessibility.snapshot({root: await full.$("#krok"), interestingOnly: false}));
  assert.equal(heard, await full.$eval("#krok", (k) => k.textContent));
  await full.close();
});

test("the address in any case and percent-encoded; the reason nothing was sorted first", async () => {
  const {file} = make("address", "4 1.5 -3 10 0\n");
  for (const [fragment, step] of [["#krok=3", 3], ["#KROK=3", 3], ["#krok=%33", 3], ["#Krok%3D5", 5], ["#krok=x", 0]]) {
    const tab = await open(browser, file, fragment);
    assert.equal(await tab.$eval("#suwak", (s) => s.value), String(step), fragment);
    await tab.close();
  }
  const {file: many} = make("many", numbers(1001, 1));
  const tab = await open(browser, many, "", 1366, 768);
  assert.ok(await tab.evaluate(() => document.getElementById("krok").getBoundingClientRect().bottom <
    document.getElementById("liczby").getBoundingClientRect().top && document.getElementById("krok").getBoundingClientRect().bottom < innerHeight));
  await tab.close();
});

test("the wheel over a tree that cannot zoom that way scrolls the page", async () => {
  const {file} = make("wheel", numbers(31, 4));
  const tab = await open(browser, file, "#krok=10", 390, 844);
  const box = await tab.$eval("#drzewo", (d) => { d.scrollIntoView(); return d.getBoundingClientRect().toJSON(); });
  const before = await tab.evaluate(() => scrollY);
  await tab.mouse.move(box.left + box.width / 2, box.top + box.height / 2);
  await tab.mouse.wheel({deltaY: 300}); // out, at the whole tree already
  await tab.waitForFunction((y) => scrollY > y, {timeout: 3000}, before);
  await tab.close();
});

test("boxes of text show whole lines", async () => {
  const {file} = make("lines", numbers(1000, 5));
  for (const [width, height] of [[1366, 768], [390, 844]]) {
    const tab = await open(browser, file, "#krok=1000", width, height);
    const cut = await tab.evaluate(() => ["liczby", "krok"].map((id) => {
      const el = document.getElementById(id);
      const css = getComputedStyle(el);
      const inner = el.clientHeight - parseFloat(css.paddingTop) - parseFloat(css.paddingBottom);
      const lines = inner / parseFloat(css.lineHeight);
      return [id, el.scrollHeight > el.clientHeight, Math.abs(lines - Math.round(lines)) < 0.05,
              el.getAttribute("tabindex")];
    }));
    assert.deepEqual(cut, [["liczby", true, true, "0"], ["krok", true, true, "0"]], `${width} px`);
    await tab.close();
  }
});

test("play passes each move in turn, and the steps at the fastest speed", async () => {
  const {file} = make("play", "4 1.5 -3 10 0\n");
  const tab = await open(browser, file);
  await tab.select("#tempo", "100");
  await tab.click("#graj");
  await tab.waitForFunction(() => document.querySelector("#ruchy button[aria-pressed=true]") !== null);
  const pressed = await tab.$$eval("#ruchy button[aria-pressed=true]", (b) => b.length);
  assert.equal(pressed, 1);
  // each move played is told to a screen reader
  await tab.waitForFunction(() => {
    const b = document.querySelector("#ruchy button[aria-pressed=true]");
    return b !== null && document.getElementById("ogloszenie").textContent === b.textContent;
  });
  await tab.click("#po-ruchu");
  await tab.waitForFunction(() => document.getElementById("graj").textContent === "Odtwarzaj", {timeout: 20000});
  assert.equal(await tab.$eval("#suwak", (s) => s.value), "8");
  await tab.close();
});
