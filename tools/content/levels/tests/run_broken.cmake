# A broken level folder must stop the packer (non-zero exit), print the expected
# "file:line: reason", and leave no level cache behind.
file(READ ${FIXTURE}/expected expected)
string(STRIP "${expected}" expected)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PACKER} --levels ${FIXTURE} --tables ${TABLES} --content ${OUT}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "the packer accepted a broken level:\n${out}")
endif()
if(NOT err MATCHES "${expected}")
  message(FATAL_ERROR "expected /${expected}/ in:\n${err}")
endif()
if(EXISTS ${OUT}/KestranyLife/cacheLevelData.dat)
  message(FATAL_ERROR "a level cache was written despite the problems")
endif()
