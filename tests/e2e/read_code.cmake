# Reads the Code 128 symbol in PICTURE with ZBARIMG and fails unless it holds EXPECTED.
execute_process(COMMAND ${ZBARIMG} -q --raw -Sdisable -Scode128.enable ${PICTURE}
  OUTPUT_VARIABLE read OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT read STREQUAL EXPECTED)
  message(FATAL_ERROR "zbarimg read \"${read}\" (status ${status}) from ${PICTURE}; expected \"${EXPECTED}\"")
endif()
message(STATUS "zbarimg read \"${read}\"")
