# Project-wide warning and sanitizer flags, applied through one interface target.
add_library(airlift_flags INTERFACE)
target_compile_options(airlift_flags INTERFACE -Wall -Wextra -Wpedantic
  # g++ 12 reports false -Wrestrict positives on string concatenation at -O2/-O3.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(AIRLIFT_WERROR)
  target_compile_options(airlift_flags INTERFACE -Werror)
endif()
if(AIRLIFT_SANITIZE)
  target_compile_options(airlift_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(airlift_flags INTERFACE -fsanitize=address,undefined)
endif()
