# Project-wide warning and sanitizer flags, applied through one interface target.
add_library(airlift_flags INTERFACE)
target_compile_options(airlift_flags INTERFACE -Wall -Wextra -Wpedantic
  # g++ 12 reports false -Wrestrict positives on string concatenation at -O2/-O3.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(AIRLIFT_WERROR)
  target_compile_options(airlift_flags INTERFACE -Werror)
endif()
if(AIRLIFT_SANITIZE)
  # GCC's "undefined" set leaves out float-to-integer overflow; designer numbers meet such casts.
  set(AIRLIFT_SANITIZERS address,undefined,float-cast-overflow)
  target_compile_options(airlift_flags INTERFACE -fsanitize=${AIRLIFT_SANITIZERS} -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(airlift_flags INTERFACE -fsanitize=${AIRLIFT_SANITIZERS})
endif()
