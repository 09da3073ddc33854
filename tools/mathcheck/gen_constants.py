#!/usr/bin/env python3
"""Prints the constants of the standard functions (polynomial coefficients,
the logarithm table, the bits of 2/pi) as C++ initialisers, computed with
50-digit arithmetic. Near-minimax fits on Chebyshev nodes; each coefficient
is rounded once to double. Run: python3 gen_constants.py"""
from mpmath import mp, mpf, sin, cos, sqrt, asin, log, log1p, chebyfit, pi, floor, ldexp

mp.dps = 50


def hexd(v):
    return float(v).hex()


def series(name, f, interval, count):
    coeffs, err = chebyfit(f, interval, count, error=True)
    coeffs = list(reversed(coeffs))  # lowest degree first
    print(f"// {name}: max fit error 2^{float(log(err, 2)):.1f}")
    for i, c in enumerate(coeffs):
        print(f"constexpr double k{name}{i} = {hexd(c)};")
    print()


def sin_tail(z):  # (sin r - r) / r^3 with z = r^2
    if z == 0:
        return mpf(-1) / 6
    r = sqrt(z)
    return (sin(r) - r) / (z * r)


def cos_tail(z):  # (cos r - 1) / r^2
    if z == 0:
        return mpf(-1) / 2
    r = sqrt(z)
    return (cos(r) - 1) / z


def asin_tail(z):  # (asin s - s) / s^3 with z = s^2
    if z == 0:
        return mpf(1) / 6
    s = sqrt(z)
    return (asin(s) - s) / (z * s)


def log1p_tail(t):  # (log1p t - t + t^2/2) / t^3
    if t == 0:
        return mpf(1) / 3
    return (log1p(t) - t + t * t / 2) / t**3


quarter = (pi / 4 + mpf("0.001")) ** 2
series("SinTail", sin_tail, [0, quarter], 7)
series("CosTail", cos_tail, [0, quarter], 7)
series("AsinTail", asin_tail, [0, mpf("0.25")], 13)
# Sine and cosine after the reduction by pi/32: |r| <= pi/64 plus a sliver.
step_square = (pi / 64 + ldexp(1, -20)) ** 2
series("SinStepTail", sin_tail, [0, step_square], 3)
series("CosStepTail", cos_tail, [0, step_square], 3)
series("Log1pTail", log1p_tail, [mpf("-0.0040"), mpf("0.0079")], 5)


def split(v, quantum_exp, bits):
    """v rounded to a multiple of 2^quantum_exp (hi) and the rest (lo)."""
    hi = floor(ldexp(v, -quantum_exp) + mpf("0.5"))
    hi = ldexp(hi, quantum_exp)
    return hi, v - hi


# pi/2 in three parts: the first two with 34 significant bits so that k times
# them is exact for k < 2^19.
half_pi = pi / 2
p1 = ldexp(floor(ldexp(half_pi, 33)), -33)
p2 = ldexp(floor(ldexp(half_pi - p1, 67)), -67)
p3 = half_pi - p1 - p2
print(f"constexpr double kHalfPi1 = {hexd(p1)};\nconstexpr double kHalfPi2 = {hexd(p2)};\nconstexpr double kHalfPi3 = {hexd(p3)};")
print(f"constexpr double kTwoOverPi = {hexd(2 / pi)};")

# pi/32 in two parts for k < 2^12 (|x| < 256): the first with 41 significant
# bits, the second the rounded rest; and in three parts for k < 2^23, the
# first two with 30 significant bits.
step = pi / 32
s1 = ldexp(floor(ldexp(step, 44) + mpf("0.5")), -44)
print(f"constexpr double kShortStep1 = {hexd(s1)};\nconstexpr double kShortStep2 = {hexd(step - s1)};")
t1 = ldexp(floor(ldexp(step, 33)), -33)
t2 = ldexp(floor(ldexp(step - t1, 63)), -63)
print(f"constexpr double kStep1 = {hexd(t1)};\nconstexpr double kStep2 = {hexd(t2)};\nconstexpr double kStep3 = {hexd(step - t1 - t2)};")
print(f"constexpr double kStepsPerRadian = {hexd(1 / step)};")
# sin(j pi/32), built from the first quadrant so that the symmetries hold
# exactly: sin((64 - j) pi/32) = -sin(j pi/32), sin((32 - j) pi/32) = sin(j pi/32).
quadrant = [mpf(float(sin(j * step))) for j in range(16)] + [mpf(1)]
def table_sin(j):
    j %= 64
    if j <= 16: return quadrant[j]
    if j <= 32: return quadrant[32 - j]
    return -table_sin(64 - j) if j != 32 else mpf(0)
print("// sin(j pi/32) for j < 96: sin(k pi/32) at k mod 64, cos(k pi/32) 16 further on")
print("alignas(64) constexpr double kStepSines[96] = {")
for j in range(0, 96, 4):
    print("    " + " ".join(f"{hexd(table_sin(i))}," for i in range(j, j + 4)))
print("};")
print(f"constexpr double kHalfPiHi = {hexd(half_pi)};\nconstexpr double kHalfPiLo = {hexd(half_pi - mpf(float(half_pi)))};")
print(f"constexpr double kPiHi = {hexd(pi)};\nconstexpr double kPiLo = {hexd(pi - mpf(float(pi)))};")
print()

# 2/pi as 64-bit words, preceded by 8 zero bits (so windows may start before
# the binary point).
mp.dps = 200
v = 2 / pi
bits = int(floor(ldexp(v, 8 * 40 - 8)))  # 320 bits total, 8 leading zeros
words = [(bits >> (64 * (4 - i))) & (2**64 - 1) for i in range(5)]
print("constexpr uint64_t kTwoOverPiBits[5] = {" + ", ".join(f"0x{w:016X}u" for w in words) + "};")
mp.dps = 50
print()

# Logarithm table: reduced mantissas m in [0x3F3504F3, 0x3FB504F3) (bit
# patterns) split into 129 cells of 2^16 patterns starting at 0x3F350000.
import struct


def f32(bitsv):
    return mpf(struct.unpack("<f", struct.pack("<I", bitsv))[0])


ln2 = log(2)
ln2hi, ln2lo = split(ln2, -44, 0)
print(f"constexpr double kLn2Hi = {hexd(ln2hi)};\nconstexpr double kLn2Lo = {hexd(ln2lo)};")
print("// {1/c rounded to 20 bits, log(c) as a multiple of 2^-44, rest of log(c)}")
print("constexpr LogCell kLogCells[129] = {")
for i in range(129):
    lo_bits = max(0x3F350000 + (i << 16), 0x3F3504F3)
    hi_bits = min(0x3F350000 + ((i + 1) << 16), 0x3FB504F3)
    lo_v, hi_v = f32(lo_bits), f32(hi_bits)
    if ldexp(1, 0) - ldexp(1, -8) <= lo_v <= 1:
        invc = mpf(1)
    else:
        c = (lo_v + hi_v) / 2
        invc = 1 / c
        e = int(floor(log(invc, 2)))
        invc = ldexp(floor(ldexp(invc, 19 - e) + mpf("0.5")), e - 19)
    logc = -log(invc)
    hi, lo = split(logc, -44, 0)
    print(f"    {{{hexd(invc)}, {hexd(hi)}, {hexd(lo)}}},")
print("};")
