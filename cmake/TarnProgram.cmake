# tarn_program(NAME CLASS_NUMBER number [HELP_DIRECTORY dir] SOURCES files...)
# Compiles the Tarnwick program NAME.bas with the built tarn into the home directory as
# NAME.exe, and into HELP_DIRECTORY too when given (the help tools work on the
# directory they are in: the manual's pages). The program's files (its source first, then resources, includes and object
# modules) are copied into a work directory of their own, since tarn writes the
# executable beside the source. CLASS_NUMBER fixes the form class name (Tarnwick +
# number) by which others may know the program.
function(tarn_program name)
  cmake_parse_arguments(PROGRAM "" "CLASS_NUMBER;HELP_DIRECTORY" "SOURCES" ${ARGN})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(copies)
  foreach(source IN LISTS PROGRAM_SOURCES)
    get_filename_component(file ${source} NAME)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${source} ${work}/${file})
  endforeach()
  set(outputs ${TARN_DIST}/${name}.exe)
  set(help_copy)
  if(PROGRAM_HELP_DIRECTORY)
    list(APPEND outputs ${PROGRAM_HELP_DIRECTORY}/${name}.exe)
    set(help_copy COMMAND ${CMAKE_COMMAND} -E make_directory ${PROGRAM_HELP_DIRECTORY}
                  COMMAND ${CMAKE_COMMAND} -E copy ${work}/${name}.exe ${PROGRAM_HELP_DIRECTORY}/)
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -E chdir ${work}
            ${CMAKE_COMMAND} -E env TARN_CLASS_NUMBER=${PROGRAM_CLASS_NUMBER}
            $<TARGET_FILE:tarn> ${name}.bas
    COMMAND ${CMAKE_COMMAND} -E copy ${work}/${name}.exe ${TARN_DIST}/${name}.exe
    ${help_copy}
    DEPENDS tarn ${PROGRAM_SOURCES} ${TARN_DIST}/TarnRT11.lib
    COMMENT "Compiling ${name}.exe with tarn")
  add_custom_target(${name} ALL DEPENDS ${outputs})
  add_dependencies(${name} cross import_libraries tarnlink tarnrc)
  # The Windows distribution takes every program of the home directory.
  add_dependencies(dist_win ${name})
endfunction()
