// Allocations that fail on purpose: this test program's operator new refuses the ones a test names.
#pragma once

#include <cstddef>

namespace quendix {

// From now on, after skipping `skip` of them, the next allocation of exactly `size` bytes throws
// std::bad_alloc; every other allocation is served as usual.
void FailAllocationOfSize(std::size_t size, int skip = 0);
void StopFailingAllocations();
// How many allocations were refused since the last FailAllocationOfSize.
int RefusedAllocations();

}  // namespace quendix
