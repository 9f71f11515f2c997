#pragma once
// Heap allocations made through operator new, counted per thread while that thread asks:
// the program that links CountingNew.cpp has its operator new replaced by a counting one.
namespace CountingNew
{
inline thread_local bool counting = false; // this thread counts while set
inline thread_local long count = 0;        // this thread's allocations made while counting
} // namespace CountingNew
