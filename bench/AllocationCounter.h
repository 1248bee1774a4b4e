// Counts the heap allocations of a benchmark program: replaces the global
// operator new, so include it in one source file of the program only.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace meow::bench {
inline std::atomic<long> allocations{0};
}  // namespace meow::bench

void* operator new(std::size_t size) {
  meow::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// GCC pairs the inlined free with the new-expression's operator new and
// warns; both sides are the ones defined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
