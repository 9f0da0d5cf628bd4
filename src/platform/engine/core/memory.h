// How the program hands freed memory back to the system, so that what it holds resident follows what it uses.
#pragma once

namespace corvane {

// Gives back the free pages that the allocator still keeps, such as those of a scene just left.
void ReturnFreedMemory();

}  // namespace corvane
