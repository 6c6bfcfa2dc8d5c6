# Fails when a file includes a folder above its own.
#   cmake -DCONFIG=FILE -P CheckIncludes.cmake
# FILE sets QZV_CHECK_ROOT (the tree to read), QZV_LAYERS (folders in layers,
# lowest first, folders of one layer joined by commas, lowest first too) and
# QZV_SHARED_MODELS (headers that a folder of the same layer may include). A
# file may include its own folder, any folder of a lower layer, and a listed
# shared-model header of its own layer; a shared model itself (a listed
# header or the source beside it) only one of a folder placed before its own
# in the layer, as its library lies below the other's. Includes of a
# top-level folder outside the layers (tests/, bench/, tools/) count as above
# everything; the files of those folders are not checked. Reports each
# offending include and the count.
cmake_minimum_required(VERSION 3.25)
include(${CONFIG})

set(level 0)
set(checked_folders "")
foreach(layer IN LISTS QZV_LAYERS)
  string(REPLACE "," ";" folders "${layer}")
  set(place 0)
  foreach(folder IN LISTS folders)
    set(LEVEL_${folder} ${level})
    set(PLACE_${folder} ${place})
    math(EXPR place "${place} + 1")
    list(APPEND checked_folders ${folder})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()
set(top_level ${level})

# The layer folder that holds `path` ("platform/ui/x.h" -> "platform/ui").
function(folder_of path out)
  string(REGEX MATCH "^[^/]+/[^/]+" two "${path}")
  string(REGEX MATCH "^[^/]+" one "${path}")
  if(two AND DEFINED LEVEL_${two})
    set(${out} ${two} PARENT_SCOPE)
  else()
    set(${out} ${one} PARENT_SCOPE)
  endif()
endfunction()

set(faults 0)
foreach(folder IN LISTS checked_folders)
  if(NOT IS_DIRECTORY ${QZV_CHECK_ROOT}/${folder})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${QZV_CHECK_ROOT}
       ${QZV_CHECK_ROOT}/${folder}/*.h ${QZV_CHECK_ROOT}/${folder}/*.cpp ${QZV_CHECK_ROOT}/${folder}/*.inc)
  foreach(file IN LISTS files)
    folder_of(${file} own)
    # A nested layer folder (platform/ui inside platform) is checked as itself.
    if(NOT own STREQUAL folder)
      continue()
    endif()
    set(own_level ${LEVEL_${own}})
    string(REGEX REPLACE "\\.[^./]*$" ".h" own_header "${file}")
    if(own_header IN_LIST QZV_SHARED_MODELS)
      set(is_model TRUE)
    else()
      set(is_model FALSE)
    endif()
    file(STRINGS ${QZV_CHECK_ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
      if(NOT target MATCHES "/")
        continue()
      endif()
      folder_of(${target} other)
      if(other STREQUAL own)
        continue()
      endif()
      if(DEFINED LEVEL_${other})
        set(other_level ${LEVEL_${other}})
      elseif(IS_DIRECTORY ${QZV_CHECK_ROOT}/${other})
        set(other_level ${top_level})
      else()
        continue()
      endif()
      if(other_level LESS own_level)
        continue()
      endif()
      if(other_level EQUAL own_level AND target IN_LIST QZV_SHARED_MODELS
         AND (NOT is_model OR PLACE_${other} LESS PLACE_${own}))
        continue()
      endif()
      message(STATUS "${file} includes ${target}: ${other} is not below ${own}")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "upward includes: ${faults}")
endif()
message(STATUS "upward includes: 0")
