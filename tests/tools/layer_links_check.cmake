# The layer libraries' link checks (cmake/game_layers.cmake) on a small tree of two layers under
# WORK, built with the given compiler and generator:
#   cmake -DWORK=<folder> -DCXX=<compiler> -DGENERATOR=<generator> -P layer_links_check.cmake
# A lower layer that calls only itself links; one that calls the layer above fails, naming the call.
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(tree ${WORK}/source)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${tree}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(layers CXX)
include(${source_root}/cmake/game_layers.cmake)
add_game_layer(keeps_down none keeps_down/*.cpp)
add_game_layer(calls_up none calls_up/*.cpp)
add_game_layer(above \"keeps_down;calls_up\" above/*.cpp)
add_layer_link_check(keeps_down)
add_layer_link_check(calls_up)
")
file(WRITE ${tree}/keeps_down/rule.cpp "int Decide() { return 1; }\n")
file(WRITE ${tree}/calls_up/rule.cpp "int OpenList();\nint Command() { return OpenList(); }\n")
file(WRITE ${tree}/above/list.cpp "int Decide();\nint Command();\nint OpenList() { return Decide() + Command(); }\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${WORK}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the small tree did not configure:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target keeps_down_links_down
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a layer that calls only itself did not link:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target calls_up_links_down
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "a layer that calls the one above linked")
endif()
if(NOT output MATCHES "calls_up/rule\\.cpp" OR NOT output MATCHES "undefined reference to `OpenList\\(\\)'")
  message(FATAL_ERROR "the refused link does not name the file and the call:\n${output}")
endif()
