#!/usr/bin/env bash
# Checks a package that cpack has made in a build folder: unpacks it into a temporary
# folder and runs the program from there on a small input, or (lintian) checks the .deb:
# no tag at all, info tags included, and every override used.
#
#   packaging/check-package.sh deb|tgz|zip|lintian BUILD_DIR [EMULATOR...]
set -euo pipefail
kind=$1 build=$2
emulator=("${@:3}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The one package of that kind in the build folder.
package() {
    local found=("$build"/heapsort*"$1")
    if [ ! -f "${found[0]}" ]; then
        echo "no $1 package in $build: run cpack there first"
        exit 1
    fi
    echo "${found[0]}"
}

listing=$'Wprowadzone liczby po posortowaniu:\n10, 4, 1.5, -3, '
# Runs the program given on a few numbers and checks its sorted listing.
check_run() {
    local out
    out=$("$@" <<<'4 1.5 -3 10 0' | tr -d '\r')
    if [[ "$out" != *"$listing"* ]]; then
        echo "unexpected output from $*:"
        echo "$out"
        exit 1
    fi
    echo "ran: $*"
}

# The program as shipped: without symbols, debugging sections or .comment.
check_stripped() {
    local kind
    kind=$(file -b "$1")
    echo "file: $kind"
    [[ "$kind" == *", stripped"* ]]
    if readelf -S -W "$1" | grep -q ' \.comment '; then
        echo "a .comment section is left"
        exit 1
    fi
}

# Built with fortify: it imports at least one checked function (__memcpy_chk), as
# lintian's override of hardening-no-fortify-functions says.
check_fortified() {
    local checked
    checked=$(readelf --dyn-syms -W "$1" | grep -Eo '\b__[a-z_0-9]+_chk\b' | sort -u || true)
    echo "checked functions: ${checked:-none}"
    [ -n "$checked" ]
}

case $kind in
deb)
    deb=$(package .deb)
    dpkg-deb -x "$deb" "$work"
    check_run "$work/usr/bin/heapsort"
    check_stripped "$work/usr/bin/heapsort"
    check_fortified "$work/usr/bin/heapsort"
    test -f "$work/usr/share/man/man1/heapsort.1.gz"
    test -f "$work/usr/share/doc/heapsort/copyright"
    echo "depends: $(dpkg-deb -f "$deb" Depends)"
    test -n "$(dpkg-deb -f "$deb" Depends)"
    ;;
tgz)
    tar -xzf "$(package .tar.gz)" -C "$work"
    check_run "$work"/heapsort-*/bin/heapsort
    check_stripped "$work"/heapsort-*/bin/heapsort
    ;;
zip)
    # off Windows the program runs through the build's emulator (Wine), given after BUILD_DIR
    if [ ${#emulator[@]} -gt 0 ] && ! command -v wine >/dev/null; then
        echo "wine is not installed: not run"
        exit 77
    fi
    (cd "$work" && cmake -E tar xf "$(package .zip)")
    ls "$work"/heapsort-*/
    test -f "$work"/heapsort-*/README.md
    test -f "$work"/heapsort-*/LICENSE
    check_run "${emulator[@]}" "$work"/heapsort-*/heapsort.exe
    ;;
lintian)
    if ! command -v lintian >/dev/null; then
        echo "lintian is not installed: not checked"
        exit 77
    fi
    # Every tag fails, info tags included: an override that no longer matches shows
    # as unused-override, so its reason is looked at again.
    report=$(lintian --display-info --tag-display-limit 0 "$(package .deb)" 2>&1 || true)
    echo "$report"
    if grep -Eq '^[EWIPX]: ' <<<"$report"; then
        echo "lintian: a tag"
        exit 1
    fi
    ;;
*)
    echo "usage: $0 deb|tgz|zip|lintian BUILD_DIR"
    exit 2
    ;;
esac
