// One Chromium for a test file, driven through the DevTools protocol, and the pages the
// program writes: made in a temporary folder, opened from their file as a person does.
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const HEAPSORT = process.env.HEAPSORT;
export const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";

// Why the page cannot be checked here, or "" where it can.
export function missing() {
  if (!HEAPSORT || !fs.existsSync(HEAPSORT)) return "the program is not built (HEAPSORT)";
  if (!fs.existsSync(CHROMIUM)) return `Chromium is not installed (${CHROMIUM}; Debian: chromium)`;
  return "";
}

export const folder = fs.mkdtempSync(path.join(os.tmpdir(), "heapsort-page-"));

// The page and the standard output of a run on input, with args besides --html.
export function make(name, input, args = []) {
  const page = path.join(folder, name + ".html");
  const out = execFileSync(HEAPSORT, ["--html=" + page, ...args], {input, encoding: "utf8"});
  return {file: page, out};
}

// count numbers, some equal, with up to two decimals, from a fixed seed; then the 0.
export function numbers(count, seed) {
  let s = seed >>> 0;
  const next = () => (s = (Math.imul(s, 1103515245) + 12345) >>> 0) / 2 ** 32;
  const values = [];
  for (let i = 0; i < count; i++) {
    const v = Math.round((next() * 2000 - 1000) * (i % 3 === 0 ? 1 : 100)) / (i % 3 === 0 ? 1 : 100);
    values.push(v === 0 ? 1 : v);
  }
  return values.join(" ") + " 0\n";
}

export async function start() {
  const profile = fs.mkdtempSync(path.join(folder, "profile-"));
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--hide-scrollbars"],
  });
}

// A new tab at width x height showing the page at the fragment; script errors fail the test.
export async function open(browser, file, fragment = "", width = 1366, height = 768) {
  const tab = await browser.newPage();
  tab.errors = [];
  tab.on("pageerror", (e) => tab.errors.push(String(e)));
  tab.on("requestfailed", (r) => tab.errors.push("request failed: " + r.url()));
  await tab.setViewport({width, height});
  await tab.goto("file://" + file + fragment, {waitUntil: "load"});
  await settled(tab);
  return tab;
}

// Waits until the page has laid itself out and been told of its boxes' sizes: two frames.
export async function settled(tab) {
  await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(() =>
    requestAnimationFrame(() => setTimeout(done, 0)), 0))));
}

// The --kroki lines of a run's output: step 0's place, then one a step.
export function stepLines(out) {
  const from = out.indexOf("Kopiec krok po kroku:\n");
  const to = out.indexOf("Wprowadzone liczby po posortowaniu:");
  return ["przed sortowaniem: (pusty)", ...out.slice(from, to).split("\n").slice(1, -1)];
}

export function cleanUp() {
  fs.rmSync(folder, {recursive: true, force: true});
}

export {execFileSync};
