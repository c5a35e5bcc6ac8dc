#pragma once
#include <cstddef>

// The largest single block the process asked the heap for while a watch was open: what a
// benchmark reports to show whether any one allocation grows with the size of what it handles
// (a list joined into one buffer does; one kept in bounded pieces does not). Every malloc, calloc
// and realloc of the program passes here, Qt's containers and operator new included.
namespace LargestAllocation {

// Starts a watch: the largest block seen is forgotten.
void Start();
// The largest block, in bytes, asked for since Start.
std::size_t Largest();

}  // namespace LargestAllocation
