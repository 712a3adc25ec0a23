# The real start-up on a fresh data folder: the loading sequence ends in the tutorial.
string(RANDOM LENGTH 12 suffix)
set(dir "${CMAKE_CURRENT_BINARY_DIR}/startup-${suffix}")
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${BIN}" --headless --frames 400 --data-dir "${dir}"
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
file(REMOVE_RECURSE "${dir}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
foreach(line "[warning] No se encontro archivo en PlayerData" "[info] PlayerData Cargado"
             "[info] Escena activada: PantallaDeCarga" "[info] Escena activada: Tutorial")
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing log line '${line}' in:\n${err}")
  endif()
endforeach()
