# Checks the includes of every source file against the folder table: each folder may include from
# itself and from the folders of the libraries its target links (LIBS in its CMakeLists.txt), and
# from nothing else. Run as a script, with the table that CMake writes from those LIBS:
#   cmake -DRACINE=<source tree> -DTABLE=<build tree>/couches.cmake -P VerifierCouches.cmake
# It lists every forbidden include and fails when there is one.
#
# The table as the LIBS give it today:
#   folder            holds                                     may include     Qt
#   exercises/engine  exercise engine                           itself          no
#   platform/forms    form runtime: form, builder, window,      itself          yes
#                     design tables, controls, conversions,
#                     screen, application set-up
#   platform/system   system services: settings file, whole-    itself          yes
#                     file writes, HTTP, single instance,
#                     program folder, opener, clock, dialogs
#   update            settings and update check                 platform/system yes
#   exercises         exercise screens                          engine, forms, system
#   shell             start-up, menu and other screens          exercises, engine, update,
#                                                               forms, system (and the identity)
#   launcher          Bremolin                                  itself          yes
# (tests/ and bench/ may include anything.)
#
# An include counts for the file it names, however it is spelled: in quotes or angle brackets,
# with "./" or "../", found next to the including file or from the root, as the compiler finds
# it. Each library also publishes only its own folder, so the compiler itself refuses a header
# from a folder whose library is not linked; this check adds the paths that the compiler cannot
# refuse (a quoted path relative to the including file) and names every fault at once.

cmake_minimum_required(VERSION 3.25)

if(NOT RACINE OR NOT TABLE)
  message(FATAL_ERROR "RACINE: the source tree to check; TABLE: the folder table written by CMake")
endif()
include(${TABLE})

# The first component of each folder of the table: a path that begins with one is the tree's,
# whether or not the file exists.
set(tetes "")
foreach(dossier ${dossiers})
  string(REGEX REPLACE "/.*" "" tete "${dossier}")
  list(APPEND tetes ${tete})
endforeach()

# The folder of the table that holds `relatif` (a path from the root): the longest one that
# is a prefix of it; empty for none.
function(dossier_de relatif sortie)
  set(trouve "")
  foreach(dossier ${dossiers})
    string(FIND "${relatif}" "${dossier}/" position)
    string(LENGTH "${dossier}" longueur)
    string(LENGTH "${trouve}" longueurTrouve)
    if(position EQUAL 0 AND longueur GREATER longueurTrouve)
      set(trouve ${dossier})
    endif()
  endforeach()
  set(${sortie} "${trouve}" PARENT_SCOPE)
endfunction()

set(fautes "")
foreach(dossier ${dossiers})
  file(GLOB fichiers ${RACINE}/${dossier}/*.cpp ${RACINE}/${dossier}/*.h)
  foreach(fichier ${fichiers})
    file(RELATIVE_PATH nomFichier ${RACINE} ${fichier})
    get_filename_component(ici ${fichier} DIRECTORY)
    file(STRINGS ${fichier} lignes REGEX "^[ \t]*#[ \t]*include")
    foreach(ligne ${lignes})
      if(NOT ligne MATCHES "include[ \t]*([\"<])([^\">]+)[\">]")
        continue()
      endif()
      set(forme "${CMAKE_MATCH_1}")
      set(inclus "${CMAKE_MATCH_2}")
      if(forme STREQUAL "<")
        set(ecrit "<${inclus}>")
      else()
        set(ecrit "\"${inclus}\"")
      endif()
      # Where the compiler finds it: a quoted path next to the including file first, then from
      # the root, which every library's include folder mirrors.
      cmake_path(ABSOLUTE_PATH inclus BASE_DIRECTORY "${ici}" NORMALIZE OUTPUT_VARIABLE voisin)
      cmake_path(ABSOLUTE_PATH inclus BASE_DIRECTORY "${RACINE}" NORMALIZE OUTPUT_VARIABLE depuisRacine)
      if(forme STREQUAL "\"" AND (EXISTS "${voisin}" OR inclus MATCHES "^\\.\\.?/"))
        set(cible "${voisin}")
      else()
        set(cible "${depuisRacine}")
      endif()
      file(RELATIVE_PATH relatif "${RACINE}" "${cible}")
      string(REGEX REPLACE "/.*" "" tete "${relatif}")
      set(dansLArbre FALSE)
      if(NOT relatif MATCHES "^\\.\\./" AND (tete IN_LIST tetes OR EXISTS "${cible}" OR IS_DIRECTORY "${RACINE}/${tete}"))
        set(dansLArbre TRUE)
      endif()
      if(dansLArbre)
        dossier_de("${relatif}" sien)
        if(NOT sien OR NOT sien IN_LIST permis_${dossier})
          list(APPEND fautes "${nomFichier}: ${ecrit} is not for ${dossier}/ (it is ${relatif})")
        endif()
      elseif(dossier IN_LIST sans_qt AND inclus MATCHES "^Q")
        list(APPEND fautes "${nomFichier}: ${ecrit}: ${dossier}/ is plain C++, without Qt")
      endif()
    endforeach()
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "Includes across the folder table:\n  ${texte}")
endif()
