# Runs genera_datos into DESTINO and compares every file with its copy in DATOS.
# Called as: cmake -DHERRAMIENTA=... -DDATOS=... -DDESTINO=... -P compara_datos.cmake
set(FICHEROS MAC_OS.fnt iconos.pcx volunt2.pcx
             textura1.pcx textura2.pcx textura3.pcx textura4.pcx textura5.pcx)

file(REMOVE_RECURSE ${DESTINO})
file(MAKE_DIRECTORY ${DESTINO})
execute_process(COMMAND ${HERRAMIENTA} ${DESTINO} RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "genera_datos terminó con ${estado}")
endif()

set(distintos "")
foreach(nombre ${FICHEROS})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DATOS}/${nombre} ${DESTINO}/${nombre}
                  RESULT_VARIABLE diferente)
  if(NOT diferente EQUAL 0)
    list(APPEND distintos ${nombre})
  endif()
endforeach()
if(distintos)
  message(FATAL_ERROR "difieren de datos/: ${distintos} (rehacer con: genera_datos datos)")
endif()
list(LENGTH FICHEROS cuantos)
message(STATUS "los ${cuantos} ficheros coinciden byte a byte con datos/")
