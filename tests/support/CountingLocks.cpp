/*
 * Wraps the calls that may block on another thread (mutex and read-write lock taking, condition
 * waits and signals, semaphore waits) and sched_yield with definitions of the same name. Each
 * wrapper counts the call on the calling thread while it has set CountingLocks::counting, then
 * passes it on to the definition the dynamic linker would otherwise have used. Under
 * ThreadSanitizer nothing is defined here.
 */
#include "CountingLocks.h"

#if defined(__SANITIZE_THREAD__)
// Nothing is wrapped in this build, so a thread's count stays zero whatever it locks; false here
// tells the checks so.
const bool CountingLocks::hooked = false;
#else
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <ctime>

const bool CountingLocks::hooked = true;

namespace
{
// The wrapped call's own definition, the one after this program's.
template <typename Fn> Fn following(const char* name) noexcept
{
    // RTLD_NEXT skips this program's own definition and finds the next one in the search order,
    // usually the C library's, so the wrapper never calls itself.
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

void note() noexcept
{
    // Both variables are thread_local, so another thread's locking never reaches this thread's
    // count.
    if (CountingLocks::counting) ++CountingLocks::count;
}
} // namespace

// The static lookup runs once, on a wrapper's first call. The call is counted before it is
// forwarded, so a call that fails still counts. The trailing argument is the definition's
// exception specification.
#define TRELON_COUNTED_CALL(result, name, params, args, ...)                                                 \
    extern "C" result name params __VA_ARGS__                                                                \
    {                                                                                                        \
        static const auto fn = following<result(*) params>(#name);                                           \
        note();                                                                                              \
        return fn args;                                                                                      \
    }

// Try and unlock calls have no wrapper here, so they are never counted.
TRELON_COUNTED_CALL(int, pthread_mutex_lock, (pthread_mutex_t * m), (m), noexcept)
TRELON_COUNTED_CALL(int, pthread_rwlock_rdlock, (pthread_rwlock_t * l), (l), noexcept)
TRELON_COUNTED_CALL(int, pthread_rwlock_wrlock, (pthread_rwlock_t * l), (l), noexcept)
TRELON_COUNTED_CALL(int, pthread_spin_lock, (pthread_spinlock_t * l), (l), noexcept)
TRELON_COUNTED_CALL(int, pthread_cond_signal, (pthread_cond_t * c), (c), noexcept)
TRELON_COUNTED_CALL(int, pthread_cond_broadcast, (pthread_cond_t * c), (c), noexcept)
TRELON_COUNTED_CALL(int, pthread_cond_wait, (pthread_cond_t * c, pthread_mutex_t* m), (c, m))
TRELON_COUNTED_CALL(int, pthread_cond_timedwait, (pthread_cond_t * c, pthread_mutex_t* m, const timespec* t),
                    (c, m, t))
TRELON_COUNTED_CALL(int, pthread_cond_clockwait,
                    (pthread_cond_t * c, pthread_mutex_t* m, clockid_t k, const timespec* t), (c, m, k, t))
TRELON_COUNTED_CALL(int, sem_wait, (sem_t * s), (s))
TRELON_COUNTED_CALL(int, sem_timedwait, (sem_t * s, const timespec* t), (s, t))
TRELON_COUNTED_CALL(int, sem_clockwait, (sem_t * s, clockid_t k, const timespec* t), (s, k, t))
TRELON_COUNTED_CALL(int, sched_yield, (), (), noexcept)
#endif
