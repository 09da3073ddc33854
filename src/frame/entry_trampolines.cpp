// The 61 exported entries. Each one is a single indirect jump through its
// slot: no frame, no register touched, so every argument (in registers or on
// the stack, System V or Microsoft x64) and the result pass untouched.
#include "frame/entry_slots.h"

extern "C" GK_HIDDEN gk::RoutineAddress gk_entry_slots[gk::kEntryCount];
gk::RoutineAddress gk_entry_slots[gk::kEntryCount];

// Each entry also carries unwind information of its own, an empty frame:
// a profiler sample, a debugger or a crash reporter that stops on the jump
// finds the return address where every caller left it, at the stack top.
#if defined(_WIN32)
#define GK_FUNCTION_BEGIN(name) ".def \"" name "\"; .scl 2; .type 32; .endef\n" \
  "\"" name "\":\n.seh_proc \"" name "\"\n.seh_endprologue\n"
#define GK_FUNCTION_END(name) ".seh_endproc\n"
#else
#define GK_FUNCTION_BEGIN(name) ".type \"" name "\", @function\n\"" name "\":\n.cfi_startproc\n"
#define GK_FUNCTION_END(name) ".cfi_endproc\n.size \"" name "\", .-\"" name "\"\n"
#endif

#define GK_ENTRY(order, hash, name, kind, state, result, params)      \
  __asm__(".text\n"                                                   \
          ".p2align 4\n"                                              \
          ".globl \"" hash "\"\n" GK_FUNCTION_BEGIN(hash)            \
          "\tjmp *gk_entry_slots+8*(" #order "-1)(%rip)\n"            \
          GK_FUNCTION_END(hash));
#include "entries.inc"
#undef GK_ENTRY
