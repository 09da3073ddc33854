# `cmake --install build/<preset> --prefix DIR` lays out:
#   include/gamekernels/          gamekernels.h (C) with entry_table.h and
#                                 version.h, and the C++ headers
#   lib/libgamekernels.so         (Linux), with libgamekernels.so.debug
#   bin/<hash>.dll                (Windows), with <hash>.dll.debug and <hash>.pdb
#   lib/cmake/gamekernels/        gamekernelsConfig.cmake, gamekernelsConfigVersion.cmake
#   share/doc/gamekernels/        README.md, LICENSE
include(CMakePackageConfigHelpers)

file(GLOB gk_public_headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/include/gamekernels/*.h")
install(FILES ${gk_public_headers} DESTINATION include/gamekernels)

if(GK_BUILD_LIBRARY)
  if(WIN32)
    set(GK_LIBRARY_FILE_NAME "${GK_DLL_BASENAME}.dll")
    set(GK_LIBRARY_INSTALL_PATH "bin/${GK_LIBRARY_FILE_NAME}")
  else()
    set(GK_LIBRARY_FILE_NAME "libgamekernels.so")
    set(GK_LIBRARY_INSTALL_PATH "lib/${GK_LIBRARY_FILE_NAME}")
  endif()
  get_filename_component(gk_library_folder "${GK_LIBRARY_INSTALL_PATH}" DIRECTORY)
  # The debug files the build splits off sit beside the library, where
  # debuggers look for them (see cmake/debug_files.cmake).
  set(GK_DEBUG_FILE_NAMES "${GK_LIBRARY_FILE_NAME}.debug")
  if(WIN32)
    list(APPEND GK_DEBUG_FILE_NAMES "${GK_DLL_BASENAME}.pdb")
  endif()
  set(GK_DEBUG_INSTALL_PATHS "")
  set(gk_debug_files "")
  foreach(name IN LISTS GK_DEBUG_FILE_NAMES)
    list(APPEND GK_DEBUG_INSTALL_PATHS "${gk_library_folder}/${name}")
    list(APPEND gk_debug_files "$<TARGET_FILE_DIR:gamekernels>/${name}")
  endforeach()
  # The files themselves, not install(TARGETS): the DLL's import library is
  # not part of the package, since nothing links against the library.
  install(FILES "$<TARGET_FILE:gamekernels>" ${gk_debug_files} DESTINATION "${gk_library_folder}")

  set(gk_config_folder "${CMAKE_BINARY_DIR}/package")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/gamekernelsConfig.cmake.in"
    "${gk_config_folder}/gamekernelsConfig.cmake" @ONLY)
  # A 1.x package serves a request for any 1.y with y <= x; the 64-bit check
  # stays, since the library is x86-64 only.
  write_basic_package_version_file("${gk_config_folder}/gamekernelsConfigVersion.cmake"
    VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMajorVersion)
  install(FILES "${gk_config_folder}/gamekernelsConfig.cmake" "${gk_config_folder}/gamekernelsConfigVersion.cmake"
    DESTINATION lib/cmake/gamekernels)
endif()

install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION share/doc/gamekernels)
