# Fails when a program imports a symbol of Qt's private API: those may change with any Qt release,
# so a Qt update on the player's machine could stop the game from starting.
#   cmake -DNM=nm -DPROGRAM=build-check-rel/torvane -P scripts/check-public-qt.cmake
execute_process(COMMAND ${NM} -D --undefined-only ${PROGRAM} OUTPUT_VARIABLE imports RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not list what ${PROGRAM} imports")
endif()
if(NOT imports MATCHES "@Qt_[0-9]+")
  message(FATAL_ERROR "${PROGRAM} imports nothing of Qt: not the program to check")
endif()
string(REGEX MATCHALL "[^ \n]*@Qt_[0-9]+_PRIVATE_API" private "${imports}")
if(private)
  list(LENGTH private count)
  list(JOIN private "\n" listed)
  message(FATAL_ERROR "${PROGRAM} imports ${count} symbols of Qt's private API:\n${listed}")
endif()
