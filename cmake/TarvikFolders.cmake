include(GoogleTest)

# Each code folder is one static library made of every .cpp and .h file it holds and of the
# pictures in its images/ folder, so a new file needs no edit of a CMakeLists. DOSSIER names the
# folder when it is not the current one (platform/ builds its two rooms from one file). LIBS are
# the libraries it links, and also what its files may include (cmake/VerifierCouches.cmake).
#
# The library publishes its own folder only, under its path from the root ("platform/forms/..."),
# through an include folder of its own in the build tree: a file sees the headers of its folder
# and of the libraries it links, and the compiler refuses any other.
function(tarvik_folder_library name)
  cmake_parse_arguments(ARG "" "DOSSIER" "LIBS" ${ARGN})
  if(NOT ARG_DOSSIER)
    set(ARG_DOSSIER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DOSSIER}/*.cpp ${ARG_DOSSIER}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    message(FATAL_ERROR "${name}: no .cpp file in ${ARG_DOSSIER}")
  endif()
  tarvik_verifier_cibles(${name} ${ARG_LIBS})
  add_library(${name} STATIC ${srcs})
  file(RELATIVE_PATH dossier ${PROJECT_SOURCE_DIR} ${ARG_DOSSIER})
  set(inclusion ${PROJECT_BINARY_DIR}/inclusion/${name})
  get_filename_component(parent ${inclusion}/${dossier} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${ARG_DOSSIER} ${inclusion}/${dossier} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${inclusion})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  tarvik_folder_images(${name} ${ARG_DOSSIER})
  # For the folder table of the include check.
  set_property(GLOBAL APPEND PROPERTY TARVIK_BIBLIOTHEQUES ${name})
  set_property(GLOBAL PROPERTY TARVIK_DOSSIER_${name} ${dossier})
  set_property(GLOBAL PROPERTY TARVIK_LIBS_${name} ${ARG_LIBS})
endfunction()

# Whether `name` brings Qt, itself or through the libraries it links.
function(tarvik_avec_qt name sortie)
  set(avec FALSE)
  get_property(libs GLOBAL PROPERTY TARVIK_LIBS_${name})
  foreach(lib ${libs})
    if(lib MATCHES "^Qt6::")
      set(avec TRUE)
    else()
      get_property(connue GLOBAL PROPERTY TARVIK_DOSSIER_${lib} SET)
      if(connue)
        tarvik_avec_qt(${lib} avecLib)
        if(avecLib)
          set(avec TRUE)
        endif()
      endif()
    endif()
  endforeach()
  set(${sortie} ${avec} PARENT_SCOPE)
endfunction()

# Writes the folder table of the include check from the folder libraries and their LIBS, and
# checks the folders' includes against it at every build: each folder may use itself and the
# folders of the libraries it links; one that brings no Qt is plain C++. Called once every folder
# library is defined.
function(tarvik_verifier_couches fichier)
  get_property(bibliotheques GLOBAL PROPERTY TARVIK_BIBLIOTHEQUES)
  set(texte "# Written by CMake from each folder library's LIBS (cmake/TarvikFolders.cmake).\n")
  set(dossiers "")
  set(sans_qt "")
  foreach(name ${bibliotheques})
    get_property(dossier GLOBAL PROPERTY TARVIK_DOSSIER_${name})
    get_property(libs GLOBAL PROPERTY TARVIK_LIBS_${name})
    list(APPEND dossiers ${dossier})
    set(permis ${dossier})
    foreach(lib ${libs})
      get_property(autre GLOBAL PROPERTY TARVIK_DOSSIER_${lib})
      if(autre)
        list(APPEND permis ${autre})
      endif()
    endforeach()
    string(APPEND texte "set(permis_${dossier} \"${permis}\")\n")
    tarvik_avec_qt(${name} avecQt)
    if(NOT avecQt)
      list(APPEND sans_qt ${dossier})
    endif()
  endforeach()
  string(APPEND texte "set(dossiers \"${dossiers}\")\nset(sans_qt \"${sans_qt}\")\n")
  file(CONFIGURE OUTPUT ${fichier} CONTENT "${texte}")

  # The table holds at every build: a file that includes from a folder its own folder may not
  # use stops the build, named with the include.
  set(sources "")
  foreach(dossier ${dossiers})
    file(GLOB sourcesDuDossier CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dossier}/*.cpp ${PROJECT_SOURCE_DIR}/${dossier}/*.h)
    list(APPEND sources ${sourcesDuDossier})
  endforeach()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/couches.verifiees
    COMMAND ${CMAKE_COMMAND} -DRACINE=${PROJECT_SOURCE_DIR} -DTABLE=${fichier}
            -P ${PROJECT_SOURCE_DIR}/cmake/VerifierCouches.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/couches.verifiees
    DEPENDS ${sources} ${fichier} ${PROJECT_SOURCE_DIR}/cmake/VerifierCouches.cmake
    COMMENT "Checking the includes against the folder table")
  add_custom_target(couches ALL DEPENDS ${PROJECT_BINARY_DIR}/couches.verifiees)
endfunction()

# The pictures under the folder's images/ (subfolders included) as Qt resources of the library,
# at ":/<folder>/<path under images/>". Added to the target, they reach every program linked with
# the library and are registered when it starts: no code registers them, and none can forget to.
function(tarvik_folder_images name dossierSource)
  file(GLOB_RECURSE images CONFIGURE_DEPENDS ${dossierSource}/images/*)
  if(images)
    get_filename_component(dossier ${dossierSource} NAME)
    qt_add_resources(${name} ${name}_images PREFIX /${dossier} BASE ${dossierSource}/images FILES ${images})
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
