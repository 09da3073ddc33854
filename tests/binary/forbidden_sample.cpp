// One instruction of every form the library must never contain, for the
// self-check of forbidden_instructions.sh. Never linked into anything.
void ForbiddenInstructionSample() {
  __asm__ volatile(
      "vfmadd231ps %xmm0, %xmm1, %xmm2\n"
      "vfmsub132ss %xmm0, %xmm1, %xmm2\n"
      "vfnmadd213ps %ymm0, %ymm1, %ymm2\n"
      "vfnmsub231sd %xmm0, %xmm1, %xmm2\n"
      "vfmaddsub231ps %xmm0, %xmm1, %xmm2\n"
      "vfmsubadd132ps %xmm0, %xmm1, %xmm2\n"
      "vfmaddps %xmm3, %xmm0, %xmm1, %xmm2\n"  // FMA4
      "rcpps %xmm0, %xmm1\n"
      "rcpss %xmm0, %xmm1\n"
      "rsqrtps %xmm0, %xmm1\n"
      "rsqrtss %xmm0, %xmm1\n"
      "vrcpps %ymm0, %ymm1\n"
      "vrsqrtss %xmm0, %xmm1, %xmm2\n"
      "vrcp14ps %zmm0, %zmm1\n");
}
