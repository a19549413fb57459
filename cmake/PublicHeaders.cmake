# Rooms include each other only through their public headers.
#
# tarn_public_headers(<target> <header>...) declares the public headers of the room
# that builds <target> (the headers of its source directory other rooms may include).
# tarn_public_header_room(<directory> <header>...) declares a room that this build does
# not compile (the runtime's rooms, built by the cross project), so that the check
# covers its includes too.
# tarn_check_public_headers(), called once every room exists, adds the target
# public_headers: it checks every include of every room with public_headers.py and
# fails the build naming the file, line and header of an include that breaks the rule;
# every room's library depends on it.

function(tarn_public_header_room directory)
  string(JOIN " " line ${directory} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TARN_PUBLIC_HEADER_ROOMS ${line})
endfunction()

function(tarn_public_headers target)
  get_target_property(directory ${target} SOURCE_DIR)
  tarn_public_header_room(${directory} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TARN_PUBLIC_HEADER_TARGETS ${target})
endfunction()

function(tarn_check_public_headers)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(rooms GLOBAL PROPERTY TARN_PUBLIC_HEADER_ROOMS)
  list(JOIN rooms "\n" manifest_text)
  set(manifest ${CMAKE_BINARY_DIR}/public_headers.txt)
  file(CONFIGURE OUTPUT ${manifest} CONTENT "${manifest_text}\n")
  set(sources)
  foreach(room IN LISTS rooms)
    string(REGEX REPLACE " .*" "" directory ${room})
    file(GLOB_RECURSE room_sources CONFIGURE_DEPENDS ${directory}/*.h ${directory}/*.cpp
         ${directory}/*.c ${directory}/*.S ${directory}/*.inc)
    list(APPEND sources ${room_sources})
  endforeach()
  set(script ${CMAKE_SOURCE_DIR}/cmake/public_headers.py)
  set(stamp ${CMAKE_BINARY_DIR}/public_headers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${script} ${manifest} ${stamp}
    DEPENDS ${script} ${manifest} ${sources}
    COMMENT "Checking that rooms include each other only through public headers")
  add_custom_target(public_headers ALL DEPENDS ${stamp})
  # Every room's build starts with the check, so that building any target enforces it.
  get_property(targets GLOBAL PROPERTY TARN_PUBLIC_HEADER_TARGETS)
  foreach(target IN LISTS targets)
    add_dependencies(${target} public_headers)
  endforeach()
endfunction()
