# Fails when a file of src/ includes a folder above its own in the layer order
# of cmake/layers.txt, when a folder of src/ is not in it, or when README.md's
# Architecture section shows another order; run as
#   cmake -DSRC=<src folder> -DLAYERS=<layers.txt> -DREADME=<README.md> -P IncludeLayers.cmake
file(STRINGS ${LAYERS} layers REGEX "^[a-z0-9]+$")
file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*/*.h ${SRC}/*/*.cpp)
set(faults "")
foreach(source ${sources})
  string(REGEX MATCH "^[a-z0-9]+" folder ${source})
  list(FIND layers ${folder} own)
  if(own EQUAL -1)
    string(APPEND faults "  ${source}: folder ${folder} is not in the layer order\n")
    continue()
  endif()
  file(STRINGS ${SRC}/${source} includes REGEX "^#include \"[a-z0-9]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([a-z0-9]+)/.*" "\\1" target "${line}")
    list(FIND layers ${target} other)
    if(other GREATER own OR other EQUAL -1)
      string(APPEND faults "  ${source}: ${line}\n")
    endif()
  endforeach()
endforeach()

# The README shows the order as `platform < core < ...`, maybe over lines.
file(READ ${README} readme)
string(REGEX MATCH "`[a-z0-9]+( <[ \n]+[a-z0-9]+)+`" shown "${readme}")
string(REGEX REPLACE "[`\n ]" "" shown "${shown}")
list(JOIN layers "<" order)
if(NOT shown STREQUAL order)
  string(APPEND faults "  README.md shows the order [${shown}], cmake/layers.txt [${order}]\n")
endif()

if(faults)
  message(FATAL_ERROR "the layer order is broken:\n${faults}")
endif()
