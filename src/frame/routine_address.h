#pragma once

namespace gk {

// An entry slot holds the address of one routine of the bound group; the
// entry jumps there with the caller's arguments untouched, so the slot does
// not need to know the routine's signature.
using RoutineAddress = void (*)();

}  // namespace gk
