#pragma once
// Heap growth made by one thread while it counts. In a plain build the program that links
// HeapGrowth.cpp has realloc replaced by a counting one; under a sanitizer, which replaces
// the allocator itself, every allocation is counted through its hooks (a realloc there
// allocates anew).
namespace HeapGrowth
{
inline thread_local bool counting = false; // this thread counts while set
inline thread_local long count = 0;        // this thread's growths made while counting
// False where nothing is counted.
bool available();
} // namespace HeapGrowth
