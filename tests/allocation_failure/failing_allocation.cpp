// The replaced operator new and delete of the allocation failure tests, served by malloc and free.
#include "allocation_failure/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace quendix {

namespace {

struct FailurePlan {
  std::size_t size = 0;  // 0: nothing fails
  int skip = 0;
  int refused = 0;
};

FailurePlan& Plan() {
  static FailurePlan plan;
  return plan;
}

// True when this allocation is the one to refuse; the plan then ends.
bool Refuse(std::size_t size) {
  FailurePlan& plan = Plan();
  if (plan.size == 0 || size != plan.size) return false;
  if (plan.skip > 0) {
    --plan.skip;
    return false;
  }
  plan.size = 0;
  ++plan.refused;
  return true;
}

}  // namespace

void FailAllocationOfSize(std::size_t size, int skip) { Plan() = FailurePlan{size, skip, 0}; }

void StopFailingAllocations() { Plan().size = 0; }

int RefusedAllocations() { return Plan().refused; }

}  // namespace quendix

void* operator new(std::size_t size) {
  if (quendix::Refuse(size)) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }
// The nothrow forms too: a sanitizer's runtime brings its own, which would not refuse anything.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (quendix::Refuse(size)) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
