include(GoogleTest)

# The include check (cmake/VerifierCouches.cmake) runs at the link of every program and reads the
# compile command of an object to show the road of a forbidden include.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(TARVIK_DOSSIER_CMAKE ${CMAKE_CURRENT_LIST_DIR})
# What a folder holds that is code: files the compiler builds, and headers (given to the library
# too, so that AUTOMOC reads them).
set(TARVIK_EXTENSIONS_COMPILEES cpp cc cxx c++ c)
set(TARVIK_EXTENSIONS_ENTETES h hh hpp hxx inl ipp tpp)

# The code files under `dossier`, at any depth, with the given extensions, but for those in the
# folders of the other folder libraries defined so far and, with SANS_AUTRES_REPERTOIRES, in the
# subfolders that have a CMakeLists.txt of their own (another directory's files).
function(tarvik_fichiers_du_dossier dossier extensions sortie)
  cmake_parse_arguments(ARG "SANS_AUTRES_REPERTOIRES" "" "" ${ARGN})
  set(motifs "")
  foreach(ext ${extensions})
    list(APPEND motifs ${dossier}/*.${ext})
  endforeach()
  file(GLOB_RECURSE fichiers LIST_DIRECTORIES false CONFIGURE_DEPENDS ${motifs})
  set(exclus "")
  if(ARG_SANS_AUTRES_REPERTOIRES)
    file(GLOB_RECURSE autres LIST_DIRECTORIES false CONFIGURE_DEPENDS ${dossier}/*/CMakeLists.txt)
    foreach(autre ${autres})
      get_filename_component(d ${autre} DIRECTORY)
      list(APPEND exclus ${d})
    endforeach()
  endif()
  get_property(bibliotheques GLOBAL PROPERTY TARVIK_BIBLIOTHEQUES)
  foreach(lib ${bibliotheques})
    get_property(d GLOBAL PROPERTY TARVIK_DOSSIER_ABSOLU_${lib})
    if(NOT d STREQUAL dossier)
      list(APPEND exclus ${d})
    endif()
  endforeach()
  set(gardes "")
  foreach(f ${fichiers})
    set(garde TRUE)
    foreach(d ${exclus})
      string(FIND "${f}" "${d}/" position)
      if(position EQUAL 0)
        set(garde FALSE)
        break()
      endif()
    endforeach()
    if(garde)
      list(APPEND gardes ${f})
    endif()
  endforeach()
  set(${sortie} ${gardes} PARENT_SCOPE)
endfunction()

# Each code folder is one static library made of every code file it holds, at any depth, and of
# the pictures in its images/ folder, so a new file needs no edit of a CMakeLists. A main.cpp is
# a program's, built by an add_executable of its own. DOSSIER names the folder when it is not the
# current one (platform/ builds its two rooms from one file). LIBS are the libraries it links, and
# also what its files may include (cmake/VerifierCouches.cmake).
#
# The library publishes its own folder only, under its path from the root ("platform/forms/..."),
# through an include folder of its own in the build tree: a file sees the headers of its folder
# and of the libraries it links, and the compiler refuses any other.
function(tarvik_folder_library name)
  cmake_parse_arguments(ARG "" "DOSSIER" "LIBS" ${ARGN})
  if(NOT ARG_DOSSIER)
    set(ARG_DOSSIER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  tarvik_fichiers_du_dossier(${ARG_DOSSIER} "${TARVIK_EXTENSIONS_COMPILEES};${TARVIK_EXTENSIONS_ENTETES}" srcs
                             SANS_AUTRES_REPERTOIRES)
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
  set_property(GLOBAL PROPERTY TARVIK_DOSSIER_ABSOLU_${name} ${ARG_DOSSIER})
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

# The targets that build something, in `repertoire` and below.
function(tarvik_cibles_construites repertoire sortie)
  get_property(cibles DIRECTORY ${repertoire} PROPERTY BUILDSYSTEM_TARGETS)
  set(trouvees "")
  foreach(t ${cibles})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND trouvees ${t})
    endif()
  endforeach()
  get_property(sous DIRECTORY ${repertoire} PROPERTY SUBDIRECTORIES)
  foreach(s ${sous})
    tarvik_cibles_construites(${s} deSous)
    list(APPEND trouvees ${deSous})
  endforeach()
  set(${sortie} ${trouvees} PARENT_SCOPE)
endfunction()

# The sources of target `t` that CMake knows by path, as absolute paths.
function(tarvik_sources_absolues t sortie)
  get_target_property(sources ${t} SOURCES)
  get_target_property(ici ${t} SOURCE_DIR)
  set(absolues "")
  foreach(s ${sources})
    if(NOT s MATCHES "\\$<")
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${ici} NORMALIZE OUTPUT_VARIABLE a)
      list(APPEND absolues ${a})
    endif()
  endforeach()
  set(${sortie} ${absolues} PARENT_SCOPE)
endfunction()

# Every code file under a folder library's folder, at any depth, is compiled into that library,
# or is a main.cpp that a program builds; any other stops the configuration, named.
function(tarvik_verifier_sources_construites cibles)
  set(mains "")
  foreach(t ${cibles})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      tarvik_sources_absolues(${t} s)
      list(FILTER s INCLUDE REGEX "/main\\.cpp$")
      list(APPEND mains ${s})
    endif()
  endforeach()
  get_property(langages GLOBAL PROPERTY ENABLED_LANGUAGES)
  set(compilees "")
  foreach(l ${langages})
    list(APPEND compilees ${CMAKE_${l}_SOURCE_FILE_EXTENSIONS})
  endforeach()
  set(fautes "")
  get_property(bibliotheques GLOBAL PROPERTY TARVIK_BIBLIOTHEQUES)
  foreach(lib ${bibliotheques})
    get_property(dossier GLOBAL PROPERTY TARVIK_DOSSIER_ABSOLU_${lib})
    # The subfolders with a CMakeLists.txt of their own are the folder's too.
    tarvik_fichiers_du_dossier(${dossier} "${TARVIK_EXTENSIONS_COMPILEES}" fichiers)
    tarvik_sources_absolues(${lib} siennes)
    foreach(f ${fichiers})
      file(RELATIVE_PATH nom ${PROJECT_SOURCE_DIR} ${f})
      get_filename_component(ext ${f} LAST_EXT)
      string(SUBSTRING "${ext}" 1 -1 ext)
      if(f MATCHES "/main\\.cpp$")
        if(NOT f IN_LIST mains)
          list(APPEND fautes "${nom}: no program builds it (add_executable)")
        endif()
      elseif(NOT f IN_LIST siennes)
        list(APPEND fautes "${nom}: ${lib} does not compile it")
      elseif(NOT ext IN_LIST compilees)
        list(APPEND fautes "${nom}: this project compiles no .${ext} file")
      else()
        get_source_file_property(seulEntete ${f} TARGET_DIRECTORY ${lib} HEADER_FILE_ONLY)
        if(seulEntete)
          list(APPEND fautes "${nom}: marked HEADER_FILE_ONLY, so ${lib} does not compile it")
        endif()
      endif()
    endforeach()
  endforeach()
  if(fautes)
    list(JOIN fautes "\n  " texte)
    message(FATAL_ERROR "Source files under a folder library's folder that are not built:\n  ${texte}")
  endif()
endfunction()

# Writes the folder table of the include check from the folder libraries and their LIBS, and puts
# the check at the link of every program: each folder may use itself and the folders of the
# libraries it links, and the files that CMake generates for it (its moc files, the headers of a
# library of ours it links that lie in the build tree); one that brings no Qt is plain C++.
# Called once every target is defined.
function(tarvik_verifier_couches fichier)
  # Ninja reads the dependency files into its own log and deletes them.
  if(NOT CMAKE_GENERATOR MATCHES "Makefiles")
    message(FATAL_ERROR "The include check reads the dependency files that the compiler leaves beside each "
                        "object, which only a Makefile generator keeps; ${CMAKE_GENERATOR} does not: configure "
                        "with the presets (make, or cmake --preset default)")
  endif()
  get_property(bibliotheques GLOBAL PROPERTY TARVIK_BIBLIOTHEQUES)
  file(REAL_PATH ${PROJECT_SOURCE_DIR} racine)
  file(REAL_PATH ${PROJECT_BINARY_DIR} binaire)
  set(qt "")
  if(QT6_INSTALL_PREFIX AND QT6_INSTALL_HEADERS)
    file(REAL_PATH ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS} qt)
  endif()
  set(texte "# Written by CMake from each folder library's LIBS (cmake/TarvikFolders.cmake).\n")
  string(APPEND texte "set(racine \"${racine}\")\nset(binaire \"${binaire}\")\n"
         "set(inclusion \"${PROJECT_BINARY_DIR}/inclusion\")\nset(qt \"${qt}\")\n")
  set(dossiers "")
  set(sans_qt "")
  foreach(name ${bibliotheques})
    get_property(dossier GLOBAL PROPERTY TARVIK_DOSSIER_${name})
    get_property(libs GLOBAL PROPERTY TARVIK_LIBS_${name})
    list(APPEND dossiers ${dossier})
    set(permis ${dossier})
    # Generated files, by their path under the build tree.
    tarvik_autogen(${name} generes)
    foreach(lib ${libs})
      get_property(autre GLOBAL PROPERTY TARVIK_DOSSIER_${lib})
      if(autre)
        list(APPEND permis ${autre})
      elseif(TARGET ${lib})
        get_target_property(importee ${lib} IMPORTED)
        get_target_property(inclus ${lib} INTERFACE_INCLUDE_DIRECTORIES)
        if(NOT importee AND inclus)
          foreach(d ${inclus})
            string(FIND "${d}/" "${PROJECT_BINARY_DIR}/" position)
            if(position EQUAL 0)
              file(RELATIVE_PATH r ${PROJECT_BINARY_DIR} ${d})
              list(APPEND generes ${r})
            endif()
          endforeach()
        endif()
      endif()
    endforeach()
    string(APPEND texte "set(permis_${dossier} \"${permis}\")\nset(generes_${dossier} \"${generes}\")\n")
    tarvik_avec_qt(${name} avecQt)
    if(NOT avecQt)
      list(APPEND sans_qt ${dossier})
    endif()
  endforeach()
  string(APPEND texte "set(dossiers \"${dossiers}\")\nset(sans_qt \"${sans_qt}\")\n")
  file(CONFIGURE OUTPUT ${fichier} CONTENT "${texte}")

  tarvik_cibles_construites(${PROJECT_SOURCE_DIR} cibles)
  tarvik_verifier_sources_construites("${cibles}")

  # What the check needs of each target: the file it makes, its folder when it is a folder
  # library, where it compiles, its moc files and its objects (whose .d files the compiler wrote).
  set(couches ${PROJECT_BINARY_DIR}/couches)
  file(REMOVE_RECURSE ${couches}/cibles)
  foreach(t ${cibles})
    get_target_property(type ${t} TYPE)
    get_property(dossier GLOBAL PROPERTY TARVIK_DOSSIER_${t})
    get_target_property(binaireCible ${t} BINARY_DIR)
    tarvik_autogen(${t} autogen)
    set(produit "")
    if(NOT type STREQUAL "OBJECT_LIBRARY")
      set(produit "$<TARGET_FILE:${t}>")
    endif()
    file(GENERATE OUTPUT ${couches}/cibles/${t}.cmake CONTENT
"tarvik_cible(NOM [==[${t}]==] PRODUIT [==[${produit}]==] DOSSIER [==[${dossier}]==]
  BINAIRE [==[${binaireCible}]==] AUTOGEN [==[${autogen}]==] OBJETS [==[$<TARGET_OBJECTS:${t}>]==])
")
    # The check runs at the link of every program, before the linker, whichever target is asked
    # for; a new table or a new check links again.
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      get_target_property(lanceur ${t} CXX_LINKER_LAUNCHER)
      if(NOT lanceur)
        set(lanceur "")
      endif()
      set_property(TARGET ${t} PROPERTY CXX_LINKER_LAUNCHER
        ${CMAKE_COMMAND} -DCIBLE=${t} -DCOUCHES=${couches} -DTABLE=${fichier}
        -P ${TARVIK_DOSSIER_CMAKE}/VerifierCouches.cmake -- ${lanceur})
      set_property(TARGET ${t} APPEND PROPERTY LINK_DEPENDS ${fichier} ${TARVIK_DOSSIER_CMAKE}/VerifierCouches.cmake)
    endif()
  endforeach()
endfunction()

# Where AUTOMOC writes the files of target `t`, from the build tree's root.
function(tarvik_autogen t sortie)
  get_target_property(dossier ${t} AUTOGEN_BUILD_DIR)
  if(NOT dossier)
    get_target_property(binaireCible ${t} BINARY_DIR)
    set(dossier ${binaireCible}/${t}_autogen)
  endif()
  file(RELATIVE_PATH r ${PROJECT_BINARY_DIR} ${dossier})
  set(${sortie} ${r} PARENT_SCOPE)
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
