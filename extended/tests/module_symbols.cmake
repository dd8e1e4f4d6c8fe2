# Fails when orr.ovr defines an accessor of the program's process-wide state: the settings store,
# the orb table, the platform's host or any library's "...State()".
execute_process(COMMAND nm -C --defined-only ${MODULE} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm could not read ${MODULE}")
endif()
string(REGEX MATCHALL "[^\n]*(::settings\\(\\)|::orbTable\\(\\)|::host\\(\\)|::[a-z][A-Za-z]*State\\(\\))[^\n]*"
       found "${symbols}")
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "orr.ovr holds state of the program:\n${found}")
endif()
