#pragma once

// Counts every allocation of the program that includes this header (exactly one file of a
// benchmark program may): malloc and its kin are replaced by counting ones over glibc's own, and
// the global operator new allocates through them.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h> // declared before they are replaced below (a benchmark may tune them)
#include <new>

namespace ondrel::bench {
inline std::atomic<std::uint64_t> g_allocations{0};
inline std::atomic<std::uint64_t> g_allocatedBytes{0};

inline std::uint64_t allocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}
inline std::uint64_t allocatedBytes()
{
    return g_allocatedBytes.load(std::memory_order_relaxed);
}

inline void count(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_allocatedBytes.fetch_add(size, std::memory_order_relaxed);
}
} // namespace ondrel::bench

// glibc's own entry points, for the replacements below.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

// Qt's containers and strings allocate with malloc, not operator new: count there.
void* malloc(std::size_t size)
{
    ondrel::bench::count(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    ondrel::bench::count(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size)
{
    ondrel::bench::count(size);
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    ondrel::bench::count(size);
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size)
{
    ondrel::bench::count(size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    ondrel::bench::count(size);
    void* p = __libc_memalign(alignment, size);
    if (!p) {
        return 12; // ENOMEM
    }
    *out = p;
    return 0;
}
void free(void* p)
{
    __libc_free(p);
}
}

namespace ondrel::bench {
inline void* allocate(std::size_t size)
{
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

inline void* allocateAligned(std::size_t size, std::align_val_t align)
{
    const auto alignment = static_cast<std::size_t>(align);
    if (void* p = ::memalign(alignment, size == 0 ? alignment : size)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace ondrel::bench

void* operator new(std::size_t size)
{
    return ondrel::bench::allocate(size);
}
void* operator new[](std::size_t size)
{
    return ondrel::bench::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    return ondrel::bench::allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return ondrel::bench::allocateAligned(size, align);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
