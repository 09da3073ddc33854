// The 61 exported entries. Each one is a single indirect jump through its
// slot: no frame, no register touched, so every argument (in registers or on
// the stack, System V or Microsoft x64) and the result pass untouched.
#include "frame/entry_slots.h"

extern "C" GK_HIDDEN gk::RoutineAddress gk_entry_slots[gk::kEntryCount];
gk::RoutineAddress gk_entry_slots[gk::kEntryCount];

#if defined(_WIN32)
#define GK_FUNCTION_SYMBOL(name) ".def \"" name "\"; .scl 2; .type 32; .endef\n"
#else
#define GK_FUNCTION_SYMBOL(name) ".type \"" name "\", @function\n"
#endif

#define GK_ENTRY(order, hash, name, kind, state, result, params)      \
  __asm__(".text\n"                                                   \
          ".p2align 4\n"                                              \
          ".globl \"" hash "\"\n" GK_FUNCTION_SYMBOL(hash)            \
          "\"" hash "\":\n"                                           \
          "\tjmp *gk_entry_slots+8*(" #order "-1)(%rip)\n");
#include "entries.inc"
#undef GK_ENTRY
