#!/usr/bin/env python3
"""Makes main.cpp's table of the characters a message escapes, from Unicode's files.

The characters are those a reader cannot see or that turn the line's direction:
Default_Ignorable_Code_Point (DerivedCoreProperties.txt), White_Space other than the
ASCII space, tab and line ends, which end a text anyway, and Bidi_Control (both in
PropList.txt). Debian's unicode-data has the files in /usr/share/unicode.

    python3 tests/invisible_characters.py [UNICODE_DIR] > table.txt   # the table alone
    python3 tests/invisible_characters.py --write main.cpp [UNICODE_DIR] # in place
"""
import re
import sys

ASCII_WHITE_SPACE = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20}
BEGIN = "// Made by tests/invisible_characters.py; a test compares it with Unicode's files.\n"
END = "// (end of what tests/invisible_characters.py made)\n"


def version(path):
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    match = re.search(r"-(\d+\.\d+\.\d+)\.txt", first)
    return match.group(1) if match else "?"


def code_points(path, properties):
    found = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split("#")[0].split(";")
            if len(fields) < 2 or fields[1].strip() not in properties:
                continue
            first, _, last = fields[0].strip().partition("..")
            found.update(range(int(first, 16), int(last or first, 16) + 1))
    return found


def runs(points):
    result = []
    for point in sorted(points):
        if result and result[-1][1] == point - 1:
            result[-1][1] = point
        else:
            result.append([point, point])
    return result


def table(folder):
    derived = folder + "/DerivedCoreProperties.txt"
    proplist = folder + "/PropList.txt"
    points = code_points(derived, {"Default_Ignorable_Code_Point"})
    points |= code_points(proplist, {"White_Space"}) - ASCII_WHITE_SPACE
    points |= code_points(proplist, {"Bidi_Control"})
    pairs = ["{0x%04X, 0x%04X}" % (a, b) for a, b in runs(points)]
    lines = [BEGIN,
             "// The characters a reader cannot see, or that turn the line's direction, by Unicode\n",
             "// %s: Default_Ignorable_Code_Point, White_Space but ASCII's, and Bidi_Control; each\n"
             % version(derived),
             "// run as its first and last code point, in order.\n",
             "static const std::uint32_t NIEWIDOCZNE[][2] = {\n"]
    line = "   "
    for pair in pairs:
        if len(line) + len(pair) + 2 > 96:
            lines.append(line + "\n")
            line = "   "
        line += " " + pair + ","
    lines += [line + "\n", "};\n", END]
    return "".join(lines)


def main(args):
    write = None
    if args[:1] == ["--write"]:
        write, args = args[1], args[2:]
    made = table(args[0] if args else "/usr/share/unicode")
    if write is None:
        sys.stdout.write(made)
        return 0
    with open(write, encoding="utf-8") as f:
        text = f.read()
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        sys.exit("%s has no table between the marks" % write)
    with open(write, "w", encoding="utf-8") as f:
        f.write(text[:start] + made + text[end + len(END):])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
