# Writes, or checks, a settings file cut off in the middle (not JSON):
# cmake -DFILE=... -DMODE=write|check -P this.
set(damaged "{\n  \"ui\": {\n    \"language\": \"sl\",\n    \"appea")
if(MODE STREQUAL "write")
  file(WRITE ${FILE} "${damaged}")
else()
  file(READ ${FILE} content)
  if(NOT content STREQUAL damaged)
    message(FATAL_ERROR "the damaged settings file was changed: ${content}")
  endif()
endif()
