#!/usr/bin/env python3
"""Writes range_ends.txt: texts at both ends of the double range and halfway between
neighbouring doubles, hundreds of digits long, each with what it must read as, worked
out with exact arithmetic. Run from the project root:

    python3 tests/range_ends.py > tests/range_ends.txt
"""
import struct
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 2000  # more than any exact value here needs: the divisions are exact


def double(bits):
    return struct.unpack('<d', struct.pack('<Q', bits))[0]


def bits_of(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


DBL_MAX = Fraction(double(0x7FEFFFFFFFFFFFFF))
DBL_MIN = Fraction(double(0x0010000000000000))
SUBNORMAL = Fraction(double(1))  # the smallest subnormal, the step between subnormals
MAX_STEP = DBL_MAX - Fraction(double(0x7FEFFFFFFFFFFFFE))
# Rounded to 53 bits with an unbounded exponent, a value below this stays below DBL_MIN:
# glibc calls it tiny and refuses it even where it rounds up to DBL_MIN.
TINY_BELOW = DBL_MIN - SUBNORMAL / 4


def verdict(text):
    """The 16 hex digits of the double text reads as; "out" where every build refuses it;
    "tiny" where it rounds up to DBL_MIN in magnitude but glibc counts it as too small."""
    value = Fraction(text)
    x = float(text)  # correctly rounded
    if abs(x) == float('inf') or (x == 0 and value != 0):
        return 'out'
    if abs(Fraction(x)) < DBL_MIN and Fraction(x) != value:
        return 'out'
    if abs(Fraction(x)) == DBL_MIN and abs(value) < TINY_BELOW:
        return 'tiny'
    return '%016X' % bits_of(x)


def digits(value):
    """The exact decimal digits of a positive value and its exponent: 0.DIGITS * 10**e."""
    d = Decimal(value.numerator) / Decimal(value.denominator)
    assert Fraction(d) == value
    sign, ds, exp = d.as_tuple()
    text = ''.join(map(str, ds))
    stripped = text.lstrip('0')
    return stripped.rstrip('0'), len(stripped) + exp


def less(ds):
    """Digits just below 0.ds, as long again and then some: the last one lowered, nines after."""
    last = len(ds) - 1
    return ds[:last] + str(int(ds[last]) - 1) + '9' * 40


def write(ds, e, form, negative):
    """0.ds * 10**e in one of four notations."""
    if form == 0:
        text = ds[0] + '.' + ds[1:] + 'e' + str(e - 1)
    elif form == 1:
        text = '0.' + ds + 'e' + str(e)
    elif form == 2:
        text = ds + 'e' + str(e - len(ds))
    elif e <= 0:
        text = '0.' + '0' * -e + ds
    elif e >= len(ds):
        text = ds + '0' * (e - len(ds))
    else:
        text = ds[:e] + '.' + ds[e:]
    return ('-' if negative else '') + text


rows = []
form = 0


def add(name, value):
    """The value exactly, a hair above (a 1 past the 800th digit) and a hair below."""
    global form
    ds, e = digits(value)
    above = ds + '0' * (820 - len(ds)) + '1'
    rows.append('# ' + name)
    for variant in (ds, above, less(ds)):
        text = write(variant, e, form % 4, form % 3 == 1)
        form += 1
        rows.append(verdict(text) + ' ' + text)


def halfway(a, b):
    return (a + b) / 2


add('DBL_MAX', DBL_MAX)
add('the overflow threshold, halfway between DBL_MAX and 2^1024', DBL_MAX + MAX_STEP / 2)
add('halfway between DBL_MAX and the double below', DBL_MAX - MAX_STEP / 2)
add('halfway between 1 and the double above', 1 + Fraction(1, 2**53))
add('halfway between two doubles near 1e-200', halfway(Fraction(1e-200), Fraction(double(bits_of(1e-200) + 1))))
add('halfway between DBL_MIN and the double above', DBL_MIN + SUBNORMAL / 2)
add('DBL_MIN', DBL_MIN)
add('a quarter step below DBL_MIN: tiny only below it', TINY_BELOW)
add('halfway between DBL_MIN and the largest subnormal', DBL_MIN - SUBNORMAL / 2)
add('the largest subnormal', DBL_MIN - SUBNORMAL)
add('twice the smallest subnormal', 2 * SUBNORMAL)
add('the smallest subnormal', SUBNORMAL)
add('halfway between the smallest subnormal and 0', SUBNORMAL / 2)
# Ties that round up to a power of two: mingw-w64's strtod takes these for DBL_MIN.
add('halfway between 1 and 2 subnormal steps', 3 * SUBNORMAL / 2)
add('halfway between 2^20 - 1 and 2^20 subnormal steps', (2**21 - 1) * SUBNORMAL / 2)
# Not here: a quarter step above a subnormal from 2^-1023 on, which glibc 2.36 reads
# without ERANGE, and three quarters, which it rounds down.
rows.append('# short texts')
for text in ['1.7976931348623157e308', '1.7976931348623158e308', '1.7976931348623159e308',
             '-1.797693134862315807e308', '1.797693134862315808e308',
             '2.2250738585072014e-308', '2.2250738585072013e-308', '-2.2250738585072012e-308',
             '2.2250738585072011e-308', '2.225073858507201e-308', '4.9406564584124654e-324',
             '5e-324', '1e-323']:
    rows.append(verdict(text) + ' ' + text)

sys.stdout.write('''\
# Made by range_ends.py: the ends of the double range in texts of every length. Each line
# is what the text must read as, then the text: the 16 hex digits of the double, "out"
# where it is out of range, or "tiny" where it rounds up to DBL_MIN in magnitude but
# glibc counts it as too small.
''')
sys.stdout.write('\n'.join(rows) + '\n')
