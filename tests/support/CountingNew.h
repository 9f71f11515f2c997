#pragma once
// Heap allocations made through operator new, counted per thread while that thread asks:
// the program that links CountingNew.cpp has its operator new replaced by a counting one.
namespace CountingNew
{
extern thread_local bool counting; // this thread counts while set
extern thread_local long count;    // this thread's allocations made while counting
} // namespace CountingNew
