// Counts every heap allocation of the program that includes it, whoever makes it: our code
// (operator new ends in malloc), SQLite, SDL, libpng, FreeType. It replaces glibc's malloc
// family by definitions in the executable, which the dynamic linker binds every library to,
// and hands each call on to glibc's own allocator. Under AddressSanitizer the allocator is the
// sanitizer's, which counts through its allocation hook instead. Include it from one file only.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <atomic>

namespace {

std::atomic<std::uint64_t> gAllocs{0};

void counted() { gAllocs.fetch_add(1, std::memory_order_relaxed); }

// Allocations made so far, by any library and any thread.
std::uint64_t allocs() { return gAllocs.load(std::memory_order_relaxed); }

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void onSanitizerMalloc(const volatile void*, std::size_t) { counted(); }
[[maybe_unused]] const int gHookInstalled = __sanitizer_install_malloc_and_free_hooks(onSanitizerMalloc, nullptr);
}  // namespace

#else

extern "C" {
// glibc's allocator under its own names: calling these cannot come back to the definitions below.
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void __libc_free(void* p) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
}

extern "C" {

void* malloc(std::size_t size) noexcept {
    counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    counted();
    return __libc_calloc(count, size);
}

// A realloc to size 0 frees; any other moves or grows a block and counts as an allocation.
void* realloc(void* p, std::size_t size) noexcept {
    if (size != 0 || !p) counted();
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}

void free(void* p) noexcept { __libc_free(p); }

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    counted();
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0) return EINVAL;
    counted();
    const int saved = errno;
    void* p = __libc_memalign(alignment, size);
    errno = saved;  // posix_memalign reports through its result only
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    counted();
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
    counted();
    return __libc_pvalloc(size);
}

}  // extern "C"

#endif
