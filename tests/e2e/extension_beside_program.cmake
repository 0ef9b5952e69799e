# The shell's web extension is found only beside the program's own file: a
# copy of the driver without it does not start (though the working folder
# has one), and a link to the driver from another folder finds the
# driver's and moves bytes through it.
# -DDRIVER=... -DXVFB_RUN=... -DSCENARIO=... -DFOLDER=... (emptied first)
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})

file(COPY_FILE ${DRIVER} ${FOLDER}/alone)
execute_process(COMMAND ${XVFB_RUN} -a ${FOLDER}/alone ${SCENARIO}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(status EQUAL 0 OR NOT errors MATCHES "cannot find the web extension ${FOLDER}/vemra-web-extension/")
  message(FATAL_ERROR "a copy without the extension beside it started (${status}):\n${output}\n${errors}")
endif()

file(CREATE_LINK ${DRIVER} ${FOLDER}/linked SYMBOLIC)
execute_process(COMMAND ${XVFB_RUN} -a ${FOLDER}/linked ${SCENARIO}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a link to the driver did not run the scenario (${status}):\n${output}\n${errors}")
endif()
message(STATUS "${output}")
