# The tests of the include check and of the rule that every source file is built, on copies of
# the small tree of arbre/ built with the project's own cmake/TarvikFolders.cmake. Three trees,
# each made once (ARBRE mode), whose output each case then reads (CAS mode):
#   interdit  every kind of road from platform/system, which may not use the forms, to a header
#             of platform/forms (and to Qt, and to a file in no folder): the build of one program
#             must stop, and stop again at the next build, with each file, header and road named;
#             the build of a second program, whose main.cpp lies in platform/system, too;
#   permis    the same roads from the shell, which links the forms, and an include in a comment
#             and a .cpp in a subfolder in platform/system: everything builds (a static_assert on
#             a constant of the header proves that each road reached it);
#   refus     source files that nothing compiles: the configuration stops, naming each.
# Run as a script:
#   cmake -DARBRE=interdit|permis|refus [-DCAS=<kind of road>] -DMODELE=<arbre/>
#         -DTRAVAIL=<a folder of its own> -DTARVIK_CMAKE=<the project's cmake/>
#         -DGENERATEUR=<CMake generator> -DCOMPILATEUR=<C++ compiler> -P EssaiCouches.cmake
# The cases of each tree are listed in Cas.cmake.

cmake_minimum_required(VERSION 3.25)

foreach(v ARBRE MODELE TRAVAIL TARVIK_CMAKE GENERATEUR COMPILATEUR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is missing (see the head of this file)")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Cas.cmake)

set(src ${TRAVAIL}/src)
set(bin ${TRAVAIL}/bin)
set(sorties ${TRAVAIL}/sorties)
if(ARBRE STREQUAL "interdit")
  set(dossier platform/system)
  set(bib essai_systeme)
else()
  set(dossier shell)
  set(bib essai_shell)
endif()
set(preuve "static_assert(platform::TwipsParPixel == 15, \"the road reaches the header\");\n")

function(ecrire fichier texte)
  if(ECRIRE)
    file(WRITE ${src}/${fichier} "${texte}")
  endif()
endfunction()
function(ajouter_cmake fichier texte)
  if(ECRIRE)
    file(APPEND ${src}/${fichier} "${texte}")
  endif()
endfunction()
function(lien cible nom)
  if(ECRIRE)
    file(CREATE_LINK ${cible} ${src}/${nom} SYMBOLIC)
  endif()
endfunction()

# Case `cas`: with ECRIRE, its files in the tree; always, what the output must hold (`motif`, a
# regular expression), from the file named, the header it reads, why it may not, and the road
# after the file, as the message shows them.
function(decrire cas)
  file(RELATIVE_PATH formes ${src}/${dossier} ${src}/platform/forms)
  set(route ${dossier}/Route_${cas}.cpp)
  set(source ${route})
  set(lu platform/forms/Conversions.h)
  set(raison "it is in platform/forms/")
  set(etapes ${lu})
  set(motif "")
  if(ARBRE STREQUAL "interdit")
    set(cmakeDuDossier platform/cas.cmake)
  else()
    set(cmakeDuDossier shell/cas.cmake)
  endif()

  if(cas STREQUAL "directe")
    ecrire(${route} "#include \"${formes}/Conversions.h\"\n${preuve}")
  elseif(cas STREQUAL "macro")
    ecrire(${route} "#define ENTETE_MACRO \"${formes}/Conversions.h\"\n#include ENTETE_MACRO\n${preuve}")
  elseif(cas STREQUAL "has_include")
    ecrire(${route} "#define ENTETE_TROUVE \"${formes}/Conversions.h\"
#if __has_include(ENTETE_TROUVE)\n#include ENTETE_TROUVE\n#endif\n${preuve}")
  elseif(cas STREQUAL "suite_de_ligne")
    ecrire(${route} "#include \\\n\"${formes}/Conversions.h\"\n${preuve}")
  elseif(cas STREQUAL "commentaire_avant_le_chemin")
    ecrire(${route} "#include /**/\"${formes}/Conversions.h\"\n${preuve}")
  elseif(cas STREQUAL "commentaire_dans_la_directive")
    ecrire(${route} "#/**/include \"${formes}/Conversions.h\"\n${preuve}")
  elseif(cas STREQUAL "digramme")
    ecrire(${route} "%:include \"${formes}/Conversions.h\"\n${preuve}")
  elseif(cas STREQUAL "detour_par_un_dossier_publie")
    # Through the include folder of the services, then up from where its link leads.
    ecrire(${route} "#include <platform/system/../forms/Conversions.h>\n${preuve}")
  elseif(cas STREQUAL "sous_dossier")
    ecrire(${dossier}/detail/D.h "#pragma once\n#include \"../${formes}/Conversions.h\"\n")
    ecrire(${route} "#include \"detail/D.h\"\n${preuve}")
    set(etapes ${dossier}/detail/D.h ${lu})
  elseif(cas STREQUAL "fichier_inl")
    ecrire(${dossier}/Route.inl "#include \"${formes}/Conversions.h\"\n")
    ecrire(${route} "#include \"Route.inl\"\n${preuve}")
    set(etapes ${dossier}/Route.inl ${lu})
  elseif(cas STREQUAL "lien_vers_l_entete")
    lien(${formes}/Conversions.h ${dossier}/Lien.h)
    ecrire(${route} "#include \"Lien.h\"\n${preuve}")
    set(etapes "${dossier}/Lien.h (a link to ${lu})")
  elseif(cas STREQUAL "lien_vers_le_dossier")
    lien(${formes} ${dossier}/liens)
    ecrire(${route} "#include \"liens/Conversions.h\"\n${preuve}")
    set(etapes "${dossier}/liens/Conversions.h (a link to ${lu})")
  elseif(cas STREQUAL "dossier_ajoute_par_target_sources")
    # A folder outside the table, whose file is compiled into the library: it counts as the
    # library's.
    set(source platform/ajout_${ARBRE}/Ajout.cpp)
    ecrire(${source} "#include \"../forms/Conversions.h\"\n${preuve}")
    ajouter_cmake(${cmakeDuDossier} "target_sources(${bib} PRIVATE \${PROJECT_SOURCE_DIR}/${source})\n")
  elseif(cas STREQUAL "entete_genere")
    # A header that CMake writes into the build tree, where the identity lies: the shell links
    # the identity, the services get the same folder through an include folder of their own.
    ajouter_cmake(CMakeLists.txt "file(CONFIGURE OUTPUT \${PROJECT_BINARY_DIR}/genere/G.h CONTENT
      \"#include \\\"\${PROJECT_SOURCE_DIR}/platform/forms/Conversions.h\\\"\\n\")\n")
    ajouter_cmake(${cmakeDuDossier} "target_include_directories(${bib} PRIVATE \${PROJECT_BINARY_DIR}/genere)\n")
    ecrire(${route} "#include \"G.h\"\n${preuve}")
    set(lu ${bin}/genere/G.h)
    set(raison "a file of the build tree that ${dossier}/ does not get from its libraries")
    set(etapes ${lu})
  elseif(cas STREQUAL "programme_du_dossier")
    # A program whose main.cpp lies in a folder library's folder, as the shell's does: built,
    # and checked as that folder.
    set(source ${dossier}/outil/main.cpp)
    ecrire(${source} "#include \"../${formes}/Conversions.h\"\n${preuve}int main() { return 0; }\n")
    ajouter_cmake(${cmakeDuDossier} "add_executable(outil \${PROJECT_SOURCE_DIR}/${source})
target_link_libraries(outil PRIVATE ${bib})\n")
  elseif(cas STREQUAL "qt")
    # Qt's headers reached through include folders given by hand, in a folder whose libraries
    # bring no Qt.
    ajouter_cmake(cas_avant.cmake "find_package(Qt6 REQUIRED COMPONENTS Core)\n")
    ajouter_cmake(${cmakeDuDossier} "target_include_directories(${bib} PRIVATE \$<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>)
set_target_properties(${bib} PROPERTIES POSITION_INDEPENDENT_CODE ON)\n")
    ecrire(${route} "#include <QtGlobal>\nstatic_assert(QT_VERSION_MAJOR == 6);\n")
    set(motif "${route} reads [^\n]*/QtCore/[^\n]*, which is not for ${dossier}/ \\(${dossier}/ is plain C\\+\\+, without Qt\\)")
  elseif(cas STREQUAL "hors_des_dossiers")
    ecrire(tests/Aide.h "#pragma once\nconstexpr int kAide = 1;\n")
    ecrire(${route} "#include \"../../tests/Aide.h\"\nstatic_assert(kAide == 1);\n")
    set(lu tests/Aide.h)
    set(raison "it is in no folder of the table")
    set(etapes ${lu})
  elseif(cas STREQUAL "commentaire")
    set(source platform/system/Commentaire.cpp)
    ecrire(platform/system/Commentaire.cpp "/*\n#include \"../forms/Conversions.h\"\n*/
// #include \"../forms/Conversions.h\"\nint Commentaire() { return 0; }\n")
  elseif(cas STREQUAL "cpp_d_un_sous_dossier")
    # Built into the library: the program calls it.
    set(source platform/system/detail/Sous.cpp)
    ecrire(platform/system/detail/Sous.cpp "int Sous() { return 150; }\n")
    ecrire(shell/main.cpp "int Largeur();\nint Sous();\nint main() { return Largeur() == Sous() ? 0 : 1; }\n")
  elseif(cas STREQUAL "main_sans_programme")
    ecrire(platform/system/main.cpp "int main() { return 0; }\n")
    set(motif "platform/system/main.cpp: no program builds it")
  elseif(cas STREQUAL "repertoire_non_ajoute")
    # A subfolder with a CMakeLists.txt of its own that nothing adds.
    ecrire(platform/system/outil/CMakeLists.txt "add_library(outil STATIC Outil.cpp)\n")
    ecrire(platform/system/outil/Outil.cpp "int Outil() { return 0; }\n")
    set(motif "platform/system/outil/Outil.cpp: essai_systeme does not compile it")
  elseif(cas STREQUAL "source_c")
    ecrire(platform/system/ancien.c "int ancien(void) { return 0; }\n")
    set(motif "platform/system/ancien.c: this project compiles no .c file")
  elseif(cas STREQUAL "entete_seulement")
    ecrire(platform/system/Cache.cpp "int Cache() { return 0; }\n")
    ajouter_cmake(platform/cas.cmake "set_source_files_properties(\${PROJECT_SOURCE_DIR}/platform/system/Cache.cpp
  PROPERTIES HEADER_FILE_ONLY ON)\n")
    set(motif "platform/system/Cache.cpp: marked HEADER_FILE_ONLY, so essai_systeme does not compile it")
  else()
    message(FATAL_ERROR "no case named ${cas}")
  endif()

  if(ARBRE STREQUAL "permis")
    # The file of the road compiled, in a build that went through.
    get_filename_component(nom ${source} NAME)
    echapper("${nom}.o" motif)
    set(motif "Building CXX object [^\n]*/${motif}\n")
  elseif(NOT motif)
    echapper("${source} reads ${lu}, which is not for ${dossier}/ (${raison}):" motif)
    echapper("${source}" s)
    string(APPEND motif "\n *${s}")
    foreach(e ${etapes})
      echapper("${e}" e)
      string(APPEND motif "\n *> ${e}")
    endforeach()
    string(APPEND motif "\n")
  endif()
  set(motif "${motif}" PARENT_SCOPE)
endfunction()

function(echapper texte sortie)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" e "${texte}")
  set(${sortie} "${e}" PARENT_SCOPE)
endfunction()

# CAS mode: the case's text in the outputs that the tree's run kept.
if(DEFINED CAS)
  if(NOT CAS IN_LIST cas_${ARBRE})
    message(FATAL_ERROR "no case ${CAS} in the tree ${ARBRE}")
  endif()
  set(ECRIRE FALSE)
  decrire(${CAS})
  # The second program's build, for the fault of its main.cpp; the first program's, twice, for
  # the other faults.
  if(ARBRE STREQUAL "refus")
    set(fichiers ${sorties}/configuration.txt)
  elseif(ARBRE STREQUAL "permis")
    set(fichiers ${sorties}/construction.txt)
  elseif(CAS STREQUAL "programme_du_dossier")
    set(fichiers ${sorties}/outil.txt)
  else()
    set(fichiers ${sorties}/programme.1.txt ${sorties}/programme.2.txt)
  endif()
  foreach(f ${fichiers})
    if(NOT EXISTS ${f})
      message(FATAL_ERROR "${CAS}: no ${f}: the test of the tree ${ARBRE} runs first, and went through")
    endif()
    file(READ ${f} sortie)
    if(NOT sortie MATCHES "${motif}")
      message(FATAL_ERROR "${CAS}: ${f} does not hold\n${motif}\n\n${sortie}")
    endif()
  endforeach()
  return()
endif()

# ARBRE mode: the tree made, configured and built, its outputs kept for the cases.
file(REMOVE_RECURSE ${TRAVAIL})
file(COPY ${MODELE}/ DESTINATION ${src})
file(MAKE_DIRECTORY ${sorties})
set(ECRIRE TRUE)
foreach(cas ${cas_${ARBRE}})
  decrire(${cas})
endforeach()

function(executer nom attendu)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
  file(WRITE ${sorties}/${nom}.txt "${sortie}")
  if(attendu STREQUAL "reussite" AND NOT r EQUAL 0)
    message(FATAL_ERROR "${ARBRE}: ${nom} failed:\n${sortie}")
  elseif(attendu STREQUAL "echec" AND r EQUAL 0)
    message(FATAL_ERROR "${ARBRE}: ${nom} went through:\n${sortie}")
  endif()
endfunction()

set(configurer ${CMAKE_COMMAND} -S ${src} -B ${bin} -G ${GENERATEUR} -DTARVIK_CMAKE=${TARVIK_CMAKE}
    -DCMAKE_CXX_COMPILER=${COMPILATEUR})
if(ARBRE STREQUAL "refus")
  executer(configuration echec ${configurer})
elseif(ARBRE STREQUAL "permis")
  executer(configuration reussite ${configurer})
  executer(construction reussite ${CMAKE_COMMAND} --build ${bin})
  executer(programme reussite ${bin}/shell/programme)
else()
  executer(configuration reussite ${configurer})
  # One program asked for, then again: a fault is not forgotten once shown.
  executer(programme.1 echec ${CMAKE_COMMAND} --build ${bin} --target programme)
  executer(programme.2 echec ${CMAKE_COMMAND} --build ${bin} --target programme)
  executer(outil echec ${CMAKE_COMMAND} --build ${bin} --target outil)
endif()
