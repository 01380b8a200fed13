/*
 * In counted builds this replaces the global new and delete for the whole program. Each form of
 * new goes through one of two helpers, which raise a shared atomic counter and then take memory
 * from the C heap, and each form of delete gives it back with free. A case reads the counter
 * before and after its work and subtracts, since nothing resets it.
 */
#include "Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The program's own operator new, so that a case can count what a frame allocates. It hands every request to malloc,
// as the library's does, and only counts it on the way.

namespace vusk::bench {
namespace {

// Relaxed order is enough, as the count guards no other memory. It is initialized at compile time,
// so allocations made by other static constructors cannot come before it.
std::atomic<std::int64_t> g_allocations{0};

#if VUSK_COUNTS_ALLOCATIONS
void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a request for zero bytes with null, which would look like exhausted memory
    // here, so one byte is asked for instead.
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // The rounding goes up to the next multiple: 100 bytes at an alignment of 64 become 163 / 64 *
    // 64 = 128.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole number of alignments.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return memory;
    }
    throw std::bad_alloc();
}
#endif

} // namespace

bool CountsAllocations() {
    return VUSK_COUNTS_ALLOCATIONS;
}

std::int64_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace vusk::bench

#if VUSK_COUNTS_ALLOCATIONS

void* operator new(std::size_t size) {
    return vusk::bench::Allocate(size);
}
void* operator new[](std::size_t size) {
    return vusk::bench::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return vusk::bench::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return vusk::bench::AllocateAligned(size, alignment);
}
// The exception has to be caught here, because one leaving a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return vusk::bench::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return vusk::bench::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Every delete below can ignore the size and alignment it is given: memory from malloc and from
// aligned_alloc both go back through free, which accepts null.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return vusk::bench::AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return vusk::bench::AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// The language calls the nothrow forms of delete itself, when a constructor throws after a nothrow
// new.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
#endif
