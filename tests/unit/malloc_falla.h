// Makes a malloc of one chosen size fail, for the tests of what the toolkit
// does without memory. It replaces malloc for the whole test executable, so
// include it in one source file of an executable only. Under the sanitizers,
// which bring their own allocator, MALLOC_PROPIO is 0 and nothing is
// replaced: tests that need it skip themselves.
#ifndef TESTS_UNIT_MALLOC_FALLA_H
#define TESTS_UNIT_MALLOC_FALLA_H

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define MALLOC_PROPIO 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MALLOC_PROPIO 0
#endif
#endif
#ifndef MALLOC_PROPIO
#define MALLOC_PROPIO 1
#endif

#if MALLOC_PROPIO
static std::atomic<size_t> tamano_que_falla{0};   // 0: no malloc fails
static std::atomic<int> fallos{0};                // mallocs made to fail so far
extern "C" void *__libc_malloc(size_t n);
extern "C" void *malloc(size_t n)
{
   if (tamano_que_falla != 0 && n == tamano_que_falla) {
      fallos++;
      return NULL;
   }
   return __libc_malloc(n);
}
#endif

#endif
