# Warning flags for every target of the project. The tree builds without a
# warning in every preset; GK_WARNINGS_AS_ERRORS (on in scripts/test) keeps
# it so by failing the build on the first new one.
option(GK_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)
add_compile_options(-Wall -Wextra -Wshadow -Wno-missing-field-initializers)
if(GK_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
