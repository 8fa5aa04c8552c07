// The page as the field judges one: axe-core finds no violation of any impact and
// html-validate's recommended rules nothing, at the first, a middle and the last step of
// pages of 0 to 1001 numbers; the script, as the page holds it, passes eslint's
// recommended rules.
import assert from "node:assert/strict";
import fs from "node:fs";
import {createRequire} from "node:module";
import {after, before, test} from "node:test";
import js from "@eslint/js";
import {Linter} from "eslint";
import {HtmlValidate, StaticConfigLoader} from "html-validate";
import {cleanUp, make, numbers, open, start} from "./browser.mjs";

const require = createRequire(import.meta.url);
const AXE = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
// An array's cell is named by its place and value ("miejsce 2: 4"), which ARIA allows a
// list item; html-validate's recommended rules allow it on interactive elements only.
const LABELS = {"aria-label-misuse": ["error", {allowAnyNamable: true}]};
const validator = new HtmlValidate(new StaticConfigLoader({extends: ["html-validate:recommended"], rules: LABELS}));
// The document as the script left it, serialized: the browser writes every boolean
// attribute as name="", whatever the page wrote.
const domValidator = new HtmlValidate(new StaticConfigLoader({
  extends: ["html-validate:recommended"],
  rules: {...LABELS, "attribute-boolean-style": ["error", {style: "empty"}]},
}));

let browser;
before(async () => { browser = await start(); });
after(async () => { await browser.close(); cleanUp(); });

const SIZES = [0, 1, 5, 31, 1000, 1001];

for (const count of SIZES) {
  test(`${count} numbers: axe-core and html-validate find nothing at the first, a middle and the last step`,
       async () => {
    const input = count === 0 ? "0\n" : numbers(count, count + 7);
    const {file} = make("checked-" + count, input);
    const steps = count <= 1000 ? 2 * count : 0;
    const source = await validator.validateString(fs.readFileSync(file, "utf8"), file);
    assert.deepEqual(source.results.flatMap((r) => r.messages.map((m) => `${m.ruleId}: ${m.message}`)), [],
                     "the file as written");
    const middle = Math.floor(steps / 2);
    for (const step of [...new Set([0, middle, steps])]) {
      // the phone's layout differs from the screen's, not from step to step
      for (const [width, height] of step === middle ? [[1366, 768], [390, 844]] : [[1366, 768]]) {
        const at = `step ${step} at ${width} px`;
        const tab = await open(browser, file, "#krok=" + step, width, height);
        await tab.evaluate(AXE);
        const violations = await tab.evaluate(async () => {
          // eslint-disable-next-line no-undef
          const r = await axe.run(document, {resultTypes: ["violations"]});
          return r.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).slice(0, 3)}`);
        });
        assert.deepEqual(violations, [], at);
        if (width === 1366) {
          const dom = await tab.evaluate(() => "<!DOCTYPE html>\n" + document.documentElement.outerHTML);
          const report = await domValidator.validateString(dom, file);
          assert.deepEqual(report.results.flatMap((r) => r.messages.map((m) => `${m.ruleId}: ${m.message}`)), [],
                           at + ", as the script left it");
        }
        // a move selected: the marks are checked too
        if (step > 0 && step <= steps) {
          await tab.click("#ruchy li:nth-child(2) button");
          const marked = await tab.evaluate(async () => {
            // eslint-disable-next-line no-undef
            const r = await axe.run(document, {resultTypes: ["violations"]});
            return r.violations.map((v) => `${v.id} (${v.impact})`);
          });
          assert.deepEqual(marked, [], at + ", a move selected");
        }
        // a question waiting for its answer, with the tally and the lit line of code
        if (step > 0 && step < steps && width === 1366 && count > 1) {
          await tab.click("#sprawdz");
          for (let i = 0; i < 60 && !(await tab.$("#odpowiedzi button:not(#dalej)")); i++)
            await tab.keyboard.press("ArrowRight");
          assert.ok(await tab.$("#odpowiedzi button:not(#dalej)"), at + ": no question met");
          const asked = await tab.evaluate(async () => {
            // eslint-disable-next-line no-undef
            const r = await axe.run(document, {resultTypes: ["violations"]});
            return r.violations.map((v) => `${v.id} (${v.impact})`);
          });
          assert.deepEqual(asked, [], at + ", a question asked");
          const dom = await tab.evaluate(() => "<!DOCTYPE html>\n" + document.documentElement.outerHTML);
          const report = await domValidator.validateString(dom, file);
          assert.deepEqual(report.results.flatMap((r) => r.messages.map((m) => `${m.ruleId}: ${m.message}`)), [],
                           at + ", a question asked, as the script left it");
        }
        assert.deepEqual(tab.errors, [], at);
        await tab.close();
      }
    }
  });
}

test("the page's script passes eslint's recommended rules", () => {
  const {file} = make("linted", "4 1.5 -3 10 0\n");
  const page = fs.readFileSync(file, "utf8");
  const scripts = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
  assert.equal(scripts.length, 1);
  const globals = {};
  for (const name of ["window", "document", "history", "location", "ResizeObserver", "setInterval",
                      "clearInterval", "setTimeout", "requestAnimationFrame"])
    globals[name] = "readonly";
  const messages = new Linter().verify(scripts[0], [js.configs.recommended,
    {languageOptions: {ecmaVersion: 2020, sourceType: "script", globals}}]);
  assert.deepEqual(messages.map((m) => `${m.line}:${m.column} ${m.ruleId}: ${m.message}`), []);
});
