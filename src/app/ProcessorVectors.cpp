/*
 * Asks the processor once, on first use, which vector extensions it has, and answers both queries
 * from that one cached result.
 */
#include "app/ProcessorVectors.h"

namespace {

struct Support {
    bool avx2 = false;
    bool avx512 = false;
};

const Support& Supported() noexcept
{
    // C++ initialises this local static exactly once, on the first call; later calls only read it.
    static const Support support = [] {
        Support s;
#if defined(__x86_64__) && defined(__GNUC__)
        s.avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
        s.avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
#endif
        return s;
    }();
    return support;
}

}  // namespace

bool ProcessorVectors::Avx2() noexcept
{
    return Supported().avx2;
}

bool ProcessorVectors::Avx512() noexcept
{
    return Supported().avx512;
}
