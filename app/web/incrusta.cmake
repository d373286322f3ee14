# Writes the page as one file: app/web/index.html with its style sheet and
# each of its <script src="..."> put inside it, in the same places. A page
# opened from disk waits several milliseconds for every file it asks for (the
# style sheet holds back the scripts, and the module is the largest), more
# than the browser takes to read them all inside the HTML. Each piece ends
# with a sourceURL comment, so that the browser's error messages and its
# debugger still name the file it came from, with that file's own lines.
#
#   cmake -DPLANTILLA=index.html -DSALIDA=build/web/index.html
#         -DDIR_FUENTES=app/web -DDIR_MODULO=build/app/web -P incrusta.cmake
#
# Every file named is looked for in DIR_FUENTES, then in DIR_MODULO (where
# emcc writes nucleo.js).

function(busca nombre variable)
  foreach(dir "${DIR_FUENTES}" "${DIR_MODULO}")
    if(EXISTS "${dir}/${nombre}")
      set(${variable} "${dir}/${nombre}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "incrusta.cmake: ${nombre} is neither in ${DIR_FUENTES} nor in ${DIR_MODULO}")
endfunction()

# The text of a file to go inside an element: it must not close that element
# or open an HTML comment, which would end or change the element early.
function(lee_pieza nombre cierre variable)
  busca("${nombre}" ruta)
  file(READ "${ruta}" texto)
  string(TOLOWER "${texto}" minusculas)
  foreach(prohibido "${cierre}" "<!--")
    string(FIND "${minusculas}" "${prohibido}" donde)
    if(NOT donde EQUAL -1)
      message(FATAL_ERROR "incrusta.cmake: ${nombre} holds \"${prohibido}\" and cannot go inside the page")
    endif()
  endforeach()
  set(${variable} "${texto}" PARENT_SCOPE)
endfunction()

file(READ "${PLANTILLA}" pagina)

# The style sheet.
string(REGEX MATCHALL "<link rel=\"stylesheet\" href=\"[^\"]+\">" hojas "${pagina}")
foreach(etiqueta ${hojas})
  string(REGEX REPLACE ".*href=\"([^\"]+)\".*" "\\1" nombre "${etiqueta}")
  lee_pieza("${nombre}" "</style" texto)
  string(REPLACE "${etiqueta}" "<style>${texto}/*# sourceURL=${nombre} */\n</style>" pagina "${pagina}")
endforeach()

# The scripts. The text starts right after <script>, so that its lines are
# the file's.
string(REGEX MATCHALL "<script src=\"[^\"]+\"></script>" guiones "${pagina}")
if(NOT guiones)
  message(FATAL_ERROR "incrusta.cmake: ${PLANTILLA} loads no script")
endif()
foreach(etiqueta ${guiones})
  string(REGEX REPLACE "<script src=\"([^\"]+)\"></script>" "\\1" nombre "${etiqueta}")
  lee_pieza("${nombre}" "</script" texto)
  string(REPLACE "${etiqueta}" "<script>${texto}\n//# sourceURL=${nombre}\n</script>" pagina "${pagina}")
endforeach()

file(WRITE "${SALIDA}" "${pagina}")
