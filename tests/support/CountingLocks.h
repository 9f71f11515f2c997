#pragma once
// Calls that may block on another thread (a mutex or read-write lock taken, a condition waited
// on or signalled, a semaphore waited on, a spin's yield), counted per thread while that thread
// asks: the program that links CountingLocks.cpp has them wrapped. A try of a lock is not
// counted: it never waits. The ThreadSanitizer build wraps nothing (its runtime wraps the same
// calls), and `hooked` is false there.
namespace CountingLocks
{
inline thread_local bool counting = false; // this thread counts while set
inline thread_local long count = 0;        // this thread's calls made while counting
extern const bool hooked;
} // namespace CountingLocks
