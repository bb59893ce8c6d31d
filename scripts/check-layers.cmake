# Fails when a folder of src/ includes a header of a folder above it. Run by ctest:
#   cmake -DSOURCE_DIR=<tree> -P scripts/check-layers.cmake
# The layers, lowest first; folders on one line are side by side and may not include each
# other. docs/architecture.md describes the same order.
set(LAYERS
  "common"
  "platform"
  "files"
  "data"
  "audio input graphics"
  "scenes"
  "windows"
  "party"
  "world"
  "interpreter"
  "menus battle"
  "shell"
  "app")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check-layers: SOURCE_DIR is not set")
endif()

set(level 0)
foreach(layer ${LAYERS})
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder ${folders})
    set(LEVEL_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(faults "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${folder})
    continue()
  endif()
  if(NOT DEFINED LEVEL_${folder})
    list(APPEND faults "src/${folder} has no place in the layers of scripts/check-layers.cmake")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/${folder}/*)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      if(NOT line MATCHES "\"([^/\"]+)/")
        continue()
      endif()
      set(target ${CMAKE_MATCH_1})
      if(target STREQUAL folder)
        continue()
      endif()
      if(NOT DEFINED LEVEL_${target})
        list(APPEND faults "src/${file} includes from src/${target}, which has no layer")
      elseif(NOT LEVEL_${target} LESS LEVEL_${folder})
        list(APPEND faults "src/${file} (${folder}) includes from ${target}, which is not below it")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that break the layer order:\n  ${text}")
endif()
