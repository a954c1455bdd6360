# Installs the build into a scratch prefix and plays one script with the installed program,
# which must find its assets beside itself without --resources.
# -DBUILD_DIR= -DWORKDIR= -DSCRIPT=
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/documents ${WORKDIR}/temp)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORKDIR}/prefix
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${out}\n${err}")
endif()
foreach(f bin/orvel lib/orvel/orvel lib/orvel/assets/settings.json share/applications/app.orvel.Orvel.desktop
          share/metainfo/app.orvel.Orvel.metainfo.xml share/icons/hicolor/256x256/apps/orvel.png)
  if(NOT EXISTS ${WORKDIR}/prefix/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
if(EXISTS ${WORKDIR}/prefix/bin/tangram OR EXISTS ${WORKDIR}/prefix/lib/orvel/assets/server)
  message(FATAL_ERROR "the install carries the build's own program name or the test server's files")
endif()
execute_process(COMMAND ${WORKDIR}/prefix/bin/orvel --headless --documents ${WORKDIR}/documents
    --temp ${WORKDIR}/temp --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORKDIR}/shot.png)
  message(FATAL_ERROR "the installed program failed (${rc}):\n${out}\n${err}")
endif()
