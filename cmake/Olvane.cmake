# Code bases, components, shared libraries and tests live in folders of their own,
# each with its own CMakeLists.txt; adding one needs no change to a shared file.
set(OLVANE_CODE_BASES utility diary records photos pictures household tray contactview launcher small)

# Adds every subfolder of the current folder that has a CMakeLists.txt of its own.
function(olvane_add_subfolders)
  file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(dir ${entries})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# olvane_add_test(<name> SOURCES ... LIBS ...): a Qt Test executable registered with
# CTest, run offscreen.
function(olvane_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE olvane_testfonts olvane_testutils Qt6::Test ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  # The timeout only stops a test that hangs: the longest scenario tests (every way out
  # of every mode, on a fresh window each) run for minutes on a loaded machine.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OLVANE_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
    TIMEOUT 900)
endfunction()
