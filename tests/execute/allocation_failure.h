// Allocation failure on demand: the test program's operator new refuses large requests while armed.
#pragma once

#include <cstddef>

namespace quendix {

// Every allocation of at least min_bytes fails (std::bad_alloc, or null for the nothrow forms)
// until disarmed with 0. Smaller allocations go on as usual.
void FailAllocationsOfAtLeast(std::size_t min_bytes);

// Arms the failure for the life of the object.
class AllocationFailure {
 public:
  explicit AllocationFailure(std::size_t min_bytes) { FailAllocationsOfAtLeast(min_bytes); }
  ~AllocationFailure() { FailAllocationsOfAtLeast(0); }
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;
};

}  // namespace quendix
