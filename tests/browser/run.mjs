// Runs one of the page's test files (node run.mjs FILE), or says why it cannot and exits
// with 77, which CTest counts as a skip: a Node.js too old, the npm tools not installed, no
// Chromium, no program.
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const [major, minor] = process.versions.node.split(".").map(Number);
let why = "";
if (major < 20 || (major === 20 && minor < 19)) // as the lock file's eslint and html-validate ask
  why = `Node.js ${process.versions.node} is older than the 20.19 the page's npm tools need`;
else if (!fs.existsSync(path.join(here, "node_modules", "puppeteer-core")))
  why = `the page's npm tools are not installed: run "npm ci" in ${here}`;
else if (!fs.existsSync(chromium))
  why = `Chromium is not installed (${chromium}; Debian: chromium)`;
else if (!process.env.HEAPSORT || !fs.existsSync(process.env.HEAPSORT))
  why = "the program to check is not named (HEAPSORT)";
if (why) {
  console.log(`skipped: ${why}`);
  process.exit(77);
}
await import(pathToFileURL(path.join(here, process.argv[2])).href);
