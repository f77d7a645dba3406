#pragma once

#include <string_view>

namespace engine_bench {

// Heap allocations made through operator new (every form) since the program started. Linking
// this file replaces the global operator new and delete; benchmarks read the count before and
// after the frames they measure.
long long AllocationCount();

// While on, and only when GATEHOLD_TRACE_ALLOCATIONS is set in the environment, every counted
// allocation writes its call stack to stderr: how a benchmark that fails on allocations shows
// where they come from. The benchmark programs are linked with their symbols exported, so the
// stacks carry names.
void TraceAllocations(bool on);
// Closes the stacks traced so far with "== <what>", so that frames can be told apart.
void EndTracedFrame(std::string_view what);

// Prints "<what>: allocations per steady frame <mean> (<count> in <frames> frames)" and says
// whether there were none. A benchmark whose steady frames must not allocate fails its run
// (a non-zero exit) when this returns false.
bool ReportSteadyAllocations(std::string_view what, long long allocations, long long frames);

}  // namespace engine_bench
