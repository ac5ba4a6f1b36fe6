# cmake -DPROGRAM=<exe> -DOBJDUMP=<objdump> -P CheckStripped.cmake: fails when a shipped program
# still carries a symbol table or debug sections.
execute_process(COMMAND "${OBJDUMP}" -h -t "${PROGRAM}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "[ \t]\\.debug_[a-z_]+" debug_sections "${dump}")
list(REMOVE_DUPLICATES debug_sections)
if(dump MATCHES "\\[ *[0-9]+\\]\\(sec")
  list(APPEND debug_sections " a symbol table")
endif()
if(debug_sections)
  message(FATAL_ERROR "${PROGRAM} is not stripped:${debug_sections}")
endif()
