# The DLL's linker script: the toolchain's own default script for PE DLLs,
# minus the five zero words it always appends to the import list. Those
# words are the null descriptor that ends a list of imported DLLs; with no
# imports they would still make an .idata section and a non-empty import
# directory. Without them the .idata output section is empty, the linker
# drops it, and the import directory entry stays zero.
#
# gk_write_pe_dll_linker_script(<output path>) writes the script once per
# configure from `ld --verbose`, so it follows the installed binutils.
function(gk_write_pe_dll_linker_script path)
  execute_process(COMMAND "${CMAKE_LINKER}" -m i386pep -shared --verbose
    OUTPUT_VARIABLE verbose RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read the default linker script from ${CMAKE_LINKER}")
  endif()
  # The script sits between two lines of '=' characters.
  string(REGEX MATCH "\n=+\n(.*)\n=+\n" script_block "${verbose}")
  set(script "${CMAKE_MATCH_1}")
  set(terminator "LONG (0); LONG (0); LONG (0); LONG (0); LONG (0);")
  string(FIND "${script}" "${terminator}" at)
  if(script STREQUAL "" OR at EQUAL -1)
    message(FATAL_ERROR "${CMAKE_LINKER}: default DLL script has no import-list terminator to remove")
  endif()
  string(REPLACE "${terminator}" "" script "${script}")
  gk_write_if_changed("${path}" "${script}\n")
endfunction()
