// The heap's code as the page shows it: insert, min_child, remove_min and heapsort as they
// stand in main.cpp, in its order, less the lines that note the sort for the page (calls of
// notuj_..., one a line). The page's tests compare its copy with this; after a change to
// those functions, make the copy again:
//   node tests/browser/code.mjs --write main.cpp
import fs from "node:fs";
import {fileURLToPath} from "node:url";

export const FUNCTIONS = ["insert", "min_child", "remove_min", "heapsort"];
const NOTE = /^\s*notuj_\w+\(.*\);\s*$/;

// The lines of the functions in source, each from its definition's first line to the "}"
// that closes it, one empty line between two.
export function heapCode(source) {
  const lines = source.split("\n");
  const starts = FUNCTIONS.map((name) => {
    const head = new RegExp(`^static \\w+ ${name}\\(.*\\)$`);
    const at = lines.findIndex((line) => head.test(line));
    if (at < 0) throw new Error(`main.cpp has no function ${name}`);
    return at;
  }).sort((a, b) => a - b);
  const out = [];
  for (const start of starts) {
    const end = lines.indexOf("}", start);
    if (out.length > 0) out.push("");
    out.push(...lines.slice(start, end + 1).filter((line) => !NOTE.test(line)));
  }
  return out;
}

// The copy that main.cpp holds for the page, as the page's script gets it.
const LITERAL = /(static const char STRONA_KOD_TEKST\[\] = R"STRONA\()([\s\S]*?)(\)STRONA";)/;
export function literal(lines) {
  return "  var KOD = [\n" + lines.map((line) => JSON.stringify(line)).join(",\n") + "\n];\n";
}

if (process.argv[1] === fileURLToPath(import.meta.url) && process.argv[2] === "--write") {
  const file = process.argv[3] || "main.cpp";
  const source = fs.readFileSync(file, "utf8");
  if (!LITERAL.test(source)) throw new Error(`${file} has no STRONA_KOD_TEKST`);
  fs.writeFileSync(file, source.replace(LITERAL, (m, a, b, c) => a + literal(heapCode(source)) + c));
  console.log(`${file}: the page's copy of ${FUNCTIONS.join(", ")} made again`);
}
