#pragma once

// What vector instructions this processor runs, asked of it once for the whole program: the
// widths of the turning points, of the series and of the curve's damages are all chosen from
// here at run time (the program is built for the plain x86-64 base).
class ProcessorVectors {
public:
    // AVX2 with POPCNT: four doubles at a time.
    static bool Avx2() noexcept;
    // AVX-512 F and VL: eight doubles at a time.
    static bool Avx512() noexcept;
};
