# The folder table's rules that the design gives, checked on the table written from the LIBS.
include(${TABLE})
set(attendus
  "exercises/engine=exercises/engine"
  "platform/system=platform/system"
  "platform/forms=platform/forms"
  "platform/network=platform/network"
  "update=update,platform/system"
  "launcher=launcher")
foreach(a ${attendus})
  string(REPLACE "=" ";" parties "${a}")
  string(REPLACE "," ";" parties "${parties}")
  list(GET parties 0 dossier)
  list(SUBLIST parties 1 -1 permis)
  if(NOT "${permis_${dossier}}" STREQUAL "${permis}")
    message(FATAL_ERROR "${dossier}/ may use ${permis_${dossier}}; it should be ${permis}")
  endif()
endforeach()
if(NOT sans_qt STREQUAL "exercises/engine")
  message(FATAL_ERROR "plain C++ without Qt: ${sans_qt}; it should be exercises/engine")
endif()
