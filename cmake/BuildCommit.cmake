# Writes OUT (a header defining CITRUS_COMMIT) from the commit of the source tree SOURCE_DIR.
# Run at every build; the header changes only when the commit does, so nothing else rebuilds.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=10
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed)
  set(commit "")
endif()
set(text "// Generated at build time: the commit this binary was built from.\n#define CITRUS_COMMIT \"${commit}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
