/*
 * Counts heap growth on a thread that has set HeapGrowth::counting. Under Address or Thread
 * sanitizer this goes through the runtime's allocation hook, which fires for every allocation.
 * Other builds define realloc over glibc's own, and only realloc calls count there.
 */
#include "HeapGrowth.h"
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TRELON_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TRELON_HEAP_HOOKS 1
#endif
#endif

#ifdef TRELON_HEAP_HOOKS
// The sanitizers' allocation hooks (their runtime has them; not every compiler ships the header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace
{
void onAllocation(const volatile void*, size_t)
{
    if (HeapGrowth::counting) ++HeapGrowth::count;
}
void onFree(const volatile void*) {}
// The hook is installed during static initialization. A zero result leaves available() false and
// nothing counted.
const bool hooked = __sanitizer_install_malloc_and_free_hooks(onAllocation, onFree) != 0;
} // namespace

bool HeapGrowth::available()
{
    return hooked;
}
#else
// This is glibc's own realloc, so the replacement below forwards to it without calling itself.
extern "C" void* __libc_realloc(void* p, size_t n);

extern "C" void* realloc(void* p, size_t n) noexcept
{
    if (HeapGrowth::counting) ++HeapGrowth::count;
    return __libc_realloc(p, n);
}

bool HeapGrowth::available()
{
    return true;
}
#endif
