# Compiles tarnide.bas in a fresh copy of the IDE's sources (the resource script names
# the keyword files relative to the working directory) and copies the program to
# OUTPUT. A compile error, or any warning but the compiler's occasional joke, fails
# the build.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK} PATTERN "CMakeLists.txt" EXCLUDE PATTERN "*.cmake" EXCLUDE)
execute_process(COMMAND ${TARN} tarnide.bas WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE code)
string(REPLACE " WARNING Tarnwick can be addictive" "" checked "${report}")
if(NOT (code EQUAL 0 OR code EQUAL 1) OR checked MATCHES "WARNING" OR NOT EXISTS ${WORK}/tarnide.exe)
  message(FATAL_ERROR "tarn could not compile tarnide.bas (exit code ${code}):\n${report}")
endif()
file(COPY_FILE ${WORK}/tarnide.exe ${OUTPUT})
