/*
 * Replaces the global new and delete with versions on top of malloc and free, and counts each call
 * to new in one shared total. Callers read the total before and after a piece of work and
 * subtract. Deletes are not counted, so the total never goes down when memory is freed.
 */
#include "bench/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because several threads may allocate at once. It is initialised at compile time, so
// allocations made by other static objects before main find it ready.
std::atomic<long> allocations{0};
}  // namespace

// The counting replacement pairs malloc with free on purpose. Every form of
// new and delete is replaced: the library's temporary buffers use the nothrow
// ones, and a sanitizer build reports any pair that mixes its own with ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Relaxed order is enough, as the counter guards no other data. The size 0 becomes 1 because
// malloc(0) may return null, which new must not do on success.
void* counted(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* countedAligned(std::size_t size, std::align_val_t align) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // C11 asks for a size that is a multiple of the alignment, so it is rounded up: 100 bytes at
    // alignment 64 become (100 + 63) / 64 * 64 = 128.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

// Used by the throwing forms; the nothrow forms hand the null to their caller.
void* orThrow(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) { return orThrow(counted(size)); }
void* operator new[](std::size_t size) { return orThrow(counted(size)); }
void* operator new(std::size_t size, std::align_val_t align) { return orThrow(countedAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return orThrow(countedAligned(size, align)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return countedAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc is released by plain free, so the alignment and size can be ignored.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace bench {

long allocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bench
