include(GoogleTest)

# Each code folder is one static library made of every .cpp and .h file it holds and of the
# pictures in its images/ folder, so a new file needs no edit of a CMakeLists.
function(tarvik_folder_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    message(FATAL_ERROR "${name}: no .cpp file in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  tarvik_verifier_cibles(${name} ${ARG_LIBS})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  tarvik_folder_images(${name})
endfunction()

# The pictures under the folder's images/ (subfolders included) as Qt resources of the library,
# at ":/<folder>/<path under images/>". Added to the target, they reach every program linked with
# the library and are registered when it starts: no code registers them, and none can forget to.
function(tarvik_folder_images name)
  file(GLOB_RECURSE images CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/images/*)
  if(images)
    get_filename_component(dossier ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    qt_add_resources(${name} ${name}_images PREFIX /${dossier} BASE images FILES ${images})
  endif()
endfunction()

# A library named without "::" must be one of ours, defined before: a misspelled name would
# otherwise only show as a link error, or not at all.
function(tarvik_verifier_cibles name)
  foreach(lib ${ARGN})
    if(NOT TARGET ${lib} AND NOT lib MATCHES "::")
      message(FATAL_ERROR "${name}: no target named ${lib}")
    endif()
  endforeach()
endfunction()

# A GoogleTest program whose every test case is its own CTest entry, named <program>.<Suite>.<Case>
# and labelled LABEL (unit unless told). The cases are listed when the program is built; the Qt
# test mains pick the offscreen platform themselves, so the listing needs no display. PROPERTIES
# are added to every case.
function(tarvik_test_program name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "${name}: no test source")
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  tarvik_verifier_cibles(${name} ${ARG_LIBS})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
endfunction()

# One test program per test folder, made of every .cpp and .h in it.
function(tarvik_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  tarvik_test_program(${name} SOURCES ${srcs} LIBS ${ARG_LIBS})
endfunction()
