// The page in a real browser session: what each step and each move shows, the controls,
// the tree's fit and zoom, and the layout at a phone's width.
import assert from "node:assert/strict";
import {after, before, describe, test} from "node:test";
import {cleanUp, make, numbers, open, settled, start, stepLines} from "./browser.mjs";
import {model} from "./model.mjs";

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser.close(); cleanUp(); });

// The values as typed and their texts as the first listing writes them.
function entered(input, out) {
  const values = input.trim().split(/\s+/).map(Number).slice(0, -1);
  const listing = out.split("\n")[3].split(", ").slice(0, -1);
  assert.equal(listing.length, values.length);
  return {values, texts: listing};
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
      .map((g) => g.querySelector(".w").textContent),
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
];

describe("every step", () => {
  for (const [name, input] of CASES) {
    test(`${name}: the line, the arrays and the moves of every step, forward and back`, async () => {
      const {file, out} = make(name, input, ["--kroki"]);
      const {values, texts} = entered(input, out);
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
        assert.deepEqual(s.wektor, m.vector.map((i) => (i === null ? "" : texts[i])), at);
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

test("each move selected marks the slot it writes, the values compared and the hole", async () => {
  const input = "5 3 8 1 4 7 2 2 6 0\n";
  const {file, out} = make("moves", input);
  const {values, texts} = entered(input, out);
  const steps = model(values, texts);
  for (const k of [8, 9, 10, 11, 13, 17]) {
    // a tab of its own for each step: a jump by the address would race the link the page writes
    const tab = await open(browser, file, "#krok=" + k);
    assert.ok((await tab.$eval("#licznik", (l) => l.textContent)).startsWith("krok " + k + " "));
    const moves = steps[k - 1].moves;
    for (let j = 0; j < moves.length; j++) {
      await tab.click(`#ruchy li:nth-child(${j + 1}) button`);
      const s = await tab.evaluate(shown);
      const at = `step ${k}, move ${j + 1}: ${moves[j].text}`;
      const sorted = (a) => [...a].sort((x, y) => x - y);
      assert.deepEqual(s.zm, moves[j].zapis ? [moves[j].zapis] : [], at);
      assert.deepEqual(sorted(s.por), sorted(moves[j].por), at);
      assert.deepEqual(s.dziura, moves[j].dziura ? [moves[j].dziura] : [], at);
      assert.deepEqual([s.kopiecZm, sorted(s.kopiecPor), s.kopiecDziura], [s.zm, sorted(s.por), s.dziura], at);
      assert.equal(await tab.$eval(`#ruchy li:nth-child(${j + 1}) button`, (b) => b.getAttribute("aria-pressed")),
                   "true", at);
    }
    assert.deepEqual(tab.errors, []);
    await tab.close();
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
  await tab.click("#po-ruchu");
  await tab.waitForFunction(() => document.getElementById("graj").textContent === "Odtwarzaj", {timeout: 20000});
  assert.equal(await tab.$eval("#suwak", (s) => s.value), "8");
  await tab.close();
});
