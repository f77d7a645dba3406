#pragma once

namespace engine_bench {

// Heap allocations made through operator new (every form) since the program started. Linking
// this file replaces the global operator new and delete; benchmarks read the count before and
// after the frames they measure.
long long AllocationCount();

}  // namespace engine_bench
