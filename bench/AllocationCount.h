#pragma once

#include <cstdint>

namespace bench_support {

// Heap allocations (every operator new) made by this program so far.
int64_t Allocations();

}  // namespace bench_support
