# toro_include_root(TARGET SCOPE PATH...): gives TARGET an include root of its
# own, in the build tree, that holds only the given folders or headers of the
# source tree, at their places. `#include "surface/Twips.h"` then compiles only
# where surface/ was given, or came with a library linked: a header of another
# layer is not even found.
function(toro_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(path ${ARGN})
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${TORO_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
