# Checks the includes of every source file against the folder table of the design: each folder
# may include from itself and from the folders below it, and nothing else. Run as a script:
#   cmake -DRACINE=<source tree> -P VerifierCouches.cmake
# It lists every forbidden include and fails when there is one.
#
# folder            may include                                          Qt
# exercises/engine  exercises/engine                                     no
# platform          platform                                             yes
# update            update, platform                                     yes
# exercises         exercises, platform                                  yes
# shell             shell, exercises, update, platform, the identity     yes
# launcher          launcher                                             yes
# (tests/ and bench/ may include anything.)

cmake_minimum_required(VERSION 3.25)

if(NOT RACINE)
  message(FATAL_ERROR "RACINE: the source tree to check")
endif()

set(dossiers exercises/engine platform update exercises shell launcher)
set(permis_exercises/engine "exercises/engine/")
set(permis_platform "platform/")
set(permis_update "update/;platform/")
set(permis_exercises "exercises/;platform/")
set(permis_shell "shell/;exercises/;update/;platform/;IdentiteProgramme.h")
set(permis_launcher "launcher/")
set(sans_qt exercises/engine)

set(fautes "")
foreach(dossier ${dossiers})
  file(GLOB fichiers ${RACINE}/${dossier}/*.cpp ${RACINE}/${dossier}/*.h)
  foreach(fichier ${fichiers})
    file(STRINGS ${fichier} lignes REGEX "^[ \t]*#[ \t]*include")
    foreach(ligne ${lignes})
      if(ligne MATCHES "include[ \t]*\"([^\"]+)\"")
        set(inclus ${CMAKE_MATCH_1})
        set(permis FALSE)
        foreach(prefixe ${permis_${dossier}})
          string(FIND "${inclus}" "${prefixe}" position)
          if(position EQUAL 0)
            set(permis TRUE)
          endif()
        endforeach()
        if(NOT permis)
          file(RELATIVE_PATH relatif ${RACINE} ${fichier})
          list(APPEND fautes "${relatif}: \"${inclus}\" is not for ${dossier}/")
        endif()
      elseif(ligne MATCHES "include[ \t]*<(Q[^>]*)>" AND dossier IN_LIST sans_qt)
        file(RELATIVE_PATH relatif ${RACINE} ${fichier})
        list(APPEND fautes "${relatif}: <${CMAKE_MATCH_1}>: ${dossier}/ is plain C++, without Qt")
      endif()
    endforeach()
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "Includes across the folder table:\n  ${texte}")
endif()
