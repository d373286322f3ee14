# Run by `cmake --install` (install(SCRIPT)): writes bin/volunt2, the
# launcher, from volunt2.in with the paths of the prefix being installed
# into (CMAKE_INSTALL_PREFIX as the install sees it, --prefix included), and
# installs it. Given by instalacion/CMakeLists.txt through install(CODE):
# VOLUNT2_LANZADOR_PLANTILLA, VOLUNT2_LANZADOR_TEMPORAL (a folder of the
# build tree) and the install folders VOLUNT2_LANZA_DIR_BIN, _PROGRAMA,
# _DATOS and _EJEMPLOS, relative to the prefix or absolute.

# An install folder as the launcher names it: absolute, and quoted for sh's
# single quotes.
function(ruta_del_lanzador variable carpeta)
  if(IS_ABSOLUTE "${carpeta}")
    set(ruta "${carpeta}")
  else()
    set(ruta "${CMAKE_INSTALL_PREFIX}/${carpeta}")
  endif()
  string(REPLACE "'" "'\\''" ruta "${ruta}")
  set(${variable} "${ruta}" PARENT_SCOPE)
endfunction()

ruta_del_lanzador(VOLUNT2_LANZA_PROGRAMA "${VOLUNT2_LANZA_DIR_PROGRAMA}/volunt2")
ruta_del_lanzador(VOLUNT2_LANZA_PREPARA "${VOLUNT2_LANZA_DIR_PROGRAMA}/prepara_trabajo.sh")
ruta_del_lanzador(VOLUNT2_LANZA_DATOS "${VOLUNT2_LANZA_DIR_DATOS}")
ruta_del_lanzador(VOLUNT2_LANZA_EJEMPLOS "${VOLUNT2_LANZA_DIR_EJEMPLOS}")

# Written in a folder of its own, so installs into two prefixes at once do
# not share the file, and removed once installed.
string(RANDOM LENGTH 16 nombre_temporal)
set(temporal "${VOLUNT2_LANZADOR_TEMPORAL}/${nombre_temporal}")
configure_file("${VOLUNT2_LANZADOR_PLANTILLA}" "${temporal}/volunt2" @ONLY)
if(IS_ABSOLUTE "${VOLUNT2_LANZA_DIR_BIN}")
  set(destino "${VOLUNT2_LANZA_DIR_BIN}")
else()
  set(destino "${CMAKE_INSTALL_PREFIX}/${VOLUNT2_LANZA_DIR_BIN}")
endif()
file(INSTALL DESTINATION "${destino}" TYPE PROGRAM FILES "${temporal}/volunt2")
file(REMOVE_RECURSE "${temporal}")
