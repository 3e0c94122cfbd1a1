# The good one-slot fixture with one text replaced in one of its files must stop the packer
# (non-zero exit) with the expected reason, and leave no first-start progress behind.
#   -DFIXTURE=dir -DFILE=10011/episode.json -DFROM=text -DTO=text -DEXPECTED=regex -DOUT=dir
#   -DPACKER=... -DTABLES=... -DART_TOOL=... -DRSVG=... -DPALETTES=...
file(REMOVE_RECURSE ${OUT})
file(COPY ${FIXTURE}/ DESTINATION ${OUT}/src)
file(READ ${OUT}/src/${FILE} text)
string(FIND "${text}" "${FROM}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${FILE} holds no '${FROM}' to break")
endif()
string(REPLACE "${FROM}" "${TO}" text "${text}")
file(WRITE ${OUT}/src/${FILE} "${text}")
execute_process(COMMAND ${PACKER} --episodes ${OUT}/src --work ${OUT}/work --content ${OUT}/content
                        --tables ${TABLES} --art-tool ${ART_TOOL} --rsvg ${RSVG} --palettes ${PALETTES}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "the packer accepted a broken episode:\n${out}")
endif()
if(NOT err MATCHES "${EXPECTED}")
  message(FATAL_ERROR "expected /${EXPECTED}/ in:\n${err}")
endif()
if(EXISTS ${OUT}/content/KestranyLife/cacheEpisodeProgress.dat)
  message(FATAL_ERROR "first-start progress was written despite the problem")
endif()
