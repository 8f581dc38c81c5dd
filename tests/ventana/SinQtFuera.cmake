# cmake -DRAIZ=<source tree> -P SinQtFuera.cmake
# Fails, naming each file, when a header or source outside app/ventana and
# tests/ventana includes a Qt header: the rest of the program builds and runs
# without Qt. Build folders (build*) and hidden folders are skipped.
if(NOT IS_DIRECTORY "${RAIZ}")
  message(FATAL_ERROR "RAIZ is not a folder: ${RAIZ}")
endif()

set(extensiones h hh hpp hxx c cc cpp cxx ipp)
list(TRANSFORM extensiones PREPEND "*." OUTPUT_VARIABLE patrones)

file(GLOB entradas RELATIVE "${RAIZ}" "${RAIZ}/*")
set(archivos)
foreach(entrada IN LISTS entradas)
  if(IS_DIRECTORY "${RAIZ}/${entrada}")
    if(entrada MATCHES "^(build.*|\\..*)$")
      continue()
    endif()
    list(TRANSFORM patrones PREPEND "${RAIZ}/${entrada}/" OUTPUT_VARIABLE globs)
    file(GLOB_RECURSE encontrados RELATIVE "${RAIZ}" ${globs})
    list(APPEND archivos ${encontrados})
  else()
    foreach(extension IN LISTS extensiones)
      if(entrada MATCHES "\\.${extension}$")
        list(APPEND archivos "${entrada}")
      endif()
    endforeach()
  endif()
endforeach()
list(FILTER archivos EXCLUDE REGEX "^(app/ventana|tests/ventana)/")

# <QString>, <QtWidgets>, <QtCore/qstring.h>, "QWidget"...
set(inclusion_qt "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9_]+|Qt[A-Za-z0-9_]+/[^>\"]+)[>\"]")
set(culpables)
foreach(archivo IN LISTS archivos)
  file(STRINGS "${RAIZ}/${archivo}" lineas REGEX "${inclusion_qt}")
  foreach(linea IN LISTS lineas)
    list(APPEND culpables "${archivo}: ${linea}")
  endforeach()
endforeach()

list(LENGTH archivos revisados)
if(culpables)
  list(JOIN culpables "\n  " lista)
  message(FATAL_ERROR "Qt included outside the window:\n  ${lista}")
endif()
message(STATUS "No Qt header in ${revisados} files outside the window.")
