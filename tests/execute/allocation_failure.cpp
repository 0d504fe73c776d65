// The replaceable allocation functions of the test program, with a size threshold that fails.
#include "execute/allocation_failure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace quendix {
namespace {

// Replaces the program's global operator new and delete so that requests at or above a shared
// threshold fail as if memory had run out. Every new form goes through one helper, which checks
// the threshold and then calls malloc; the throwing forms turn its null into std::bad_alloc and
// the nothrow forms return it. A threshold of 0 refuses nothing.
std::atomic<std::size_t> failureThreshold{0};

bool Refused(std::size_t size) {
  const std::size_t threshold = failureThreshold.load(std::memory_order_relaxed);
  return threshold != 0 && size >= threshold;
}

void* Allocate(std::size_t size) noexcept {
  if (Refused(size)) return nullptr;
  // malloc(0) may return null, which the callers would take for a failure, so an empty request
  // gets one byte.
  return std::malloc(size != 0 ? size : 1);
}

}  // namespace

void FailAllocationsOfAtLeast(std::size_t min_bytes) { failureThreshold.store(min_bytes, std::memory_order_relaxed); }

}  // namespace quendix

void* operator new(std::size_t size) {
  if (void* block = quendix::Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* block = quendix::Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return quendix::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return quendix::Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
