# Warnings are errors for our own targets; third-party headers come in as SYSTEM.
add_library(app_warnings INTERFACE)
target_compile_options(app_warnings INTERFACE -Wall -Wextra $<$<NOT:$<BOOL:${APP_FUZZ}>>:-Werror>)
# GCC 12 reports -Wrestrict inside libstdc++'s own string code at -O3 (GCC bug 105329);
# the warning stays on everywhere else.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(app_warnings INTERFACE -Wno-restrict)
endif()
