// The three trivial routines of the frame.
#include "tools/probe/entry_checks.h"

namespace probe {

std::vector<EntryCheck> FrameChecks() {
  return {
      {gk::EntryId::AlwaysOne, [](Check& c) { c.Equal("AlwaysOne()", 1, c.Entry<gk::AlwaysOneFn>()()); }},
      // Each of the two control-word entries is checked through itself and
      // read back (or loaded) with the plain instruction, so that one broken
      // entry does not make the other look broken.
      {gk::EntryId::SetFloatControlWord,
       [](Check& c) {
         const uint32_t saved = __builtin_ia32_stmxcsr();
         c.Entry<gk::SetFloatControlWordFn>()(0xFF80u);  // round toward zero, flush to zero, all masked
         const uint32_t loaded = __builtin_ia32_stmxcsr();
         __builtin_ia32_ldmxcsr(saved);
         c.Hex("MXCSR after SetFloatControlWord(0xFF80)", 0xFF80u, loaded);
       }},
      {gk::EntryId::GetFloatControlWord,
       [](Check& c) {
         const uint32_t saved = __builtin_ia32_stmxcsr();
         __builtin_ia32_ldmxcsr(0x3F80u);  // round down, all exceptions masked
         const uint32_t read = c.Entry<gk::GetFloatControlWordFn>()();
         __builtin_ia32_ldmxcsr(saved);
         c.Hex("GetFloatControlWord() under MXCSR 0x3F80", 0x3F80u, read);
       }},
  };
}

}  // namespace probe
