# Debug information for the shipped library, kept out of the shipped file.
#
# The library's objects carry DWARF. Paths inside it are relative: the
# source tree and the build folder both become ".", so sources read as
# ./src/... and generated files as ./generated/..., neither folder's
# absolute path enters the files, and builds of the same sources in
# different places give the same bytes. GCC tries the last -ffile-prefix-map
# first, so the build folder, which may sit inside the source tree, is
# listed last.
set(GK_DEBUG_INFO_FLAGS -g
  "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
  "-ffile-prefix-map=${CMAKE_BINARY_DIR}=.")

# gk_split_debug_file(<target>): once <target> is linked, its debug sections
# and symbol table move into <file>.debug beside it; the file itself is then
# stripped and names that debug file, with its checksum, in .gnu_debuglink,
# where gdb, lldb, perf, addr2line and crash reporters look for it.
function(gk_split_debug_file target)
  set(file "$<TARGET_FILE:${target}>")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "${file}" "${file}.debug"
    COMMAND "${CMAKE_OBJCOPY}" --strip-all "--add-gnu-debuglink=${file}.debug" "${file}"
    COMMENT "Splitting the debug file ${file}.debug off ${file}"
    VERBATIM)
endfunction()
