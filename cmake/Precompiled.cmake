# Headers almost every file includes, compiled once per target instead of once per file: glm alone
# is most of what a file of this tree parses. AIRLIFT_PCH=OFF builds without them (to check that
# every file includes what it uses).
option(AIRLIFT_PCH "Precompile the common headers" ON)
set(AIRLIFT_PCH_HEADERS
  <algorithm> <cstdint> <functional> <memory> <string> <string_view> <unordered_map> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>)

# airlift_precompile(target [extra headers...])
function(airlift_precompile target)
  if(AIRLIFT_PCH)
    target_precompile_headers(${target} PRIVATE ${AIRLIFT_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
