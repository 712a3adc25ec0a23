# Bad command lines end with exit code 2 and a sentence saying what is wrong: never an abort,
# a library's bare message ("stoi") or a number hundreds of digits long echoed back.
string(RANDOM LENGTH 12 suffix)
set(dir "${CMAKE_CURRENT_BINARY_DIR}/cli-${suffix}")
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${dir}/a-file" "not a folder")
string(REPEAT "9" 300 huge)
set(cases
  "--data-dir|${dir}/a-file|it is a file, not a folder"
  "--data-dir|${dir}/a-file/below|cannot create data folder"
  "--scene|99999999999|there is no scene at that build index"
  "--scene|12|there is no scene at that build index"
  "--seed|4294967296|--seed 4294967296 is too large: the largest is 4294967295"
  "--seed|-1|--seed expects a whole number from 0 to 4294967295"
  "--frames|${huge}|is too large"
  "--frames|ten|--frames expects a whole number")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 flag)
  list(GET parts 1 value)
  list(GET parts 2 expected)
  set(data "--data-dir" "${dir}/data")
  if(flag STREQUAL "--data-dir")
    set(data)
  endif()
  set(frames "--frames" "1")
  if(flag STREQUAL "--frames")
    set(frames)
  endif()
  execute_process(COMMAND "${BIN}" --headless ${frames} ${data} ${flag} ${value}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  string(SUBSTRING "${value}" 0 24 shown)
  if(NOT rc EQUAL 2)
    message(SEND_ERROR "${flag} ${shown}: exit code ${rc}, not 2\n${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${flag} ${shown}: no '${expected}' in:\n${err}")
  endif()
  string(FIND "${err}" "${huge}" echoed)
  string(FIND "${err}" "stoi" bare)
  if(NOT echoed EQUAL -1 OR NOT bare EQUAL -1)
    message(SEND_ERROR "${flag} ${shown}: unclear message:\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${dir}")
