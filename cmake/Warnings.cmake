add_library(meow_warnings INTERFACE)
target_compile_options(meow_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wformat=2>
)
# GCC 12 reports -Wrestrict and -Wstringop-overread from inside libstdc++'s
# own string code when it inlines it at -O2 and above (GCC bugs 105329 and
# 105651): false alarms on plain string concatenation and assignment.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(meow_warnings INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-stringop-overread>)
endif()
