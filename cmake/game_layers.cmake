# The game's layers as static libraries: each links with the layers below it and no others, and a
# program for each links every one of its objects, so a file that calls a layer above its own leaves
# a symbol no library it links defines, and the build fails naming the file and the symbol.

# add_game_layer(<target> <below> <pattern>...): the library of the .cpp files the patterns find,
# recursively, under the source folder, less those of GAME_LAYER_EXCLUDES, linked with <below>
# (a layer library or another target, or "none").
function(add_game_layer target below)
  set(sources)
  foreach(pattern ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
    list(APPEND sources ${found})
  endforeach()
  if(GAME_LAYER_EXCLUDES)
    list(REMOVE_ITEM sources ${GAME_LAYER_EXCLUDES})
  endif()
  add_library(${target} STATIC ${sources})
  if(NOT below STREQUAL "none")
    target_link_libraries(${target} PUBLIC ${below})
  endif()
endfunction()

# add_layer_link_check(<layer>): <layer>_links_down, a program that links the whole of the layer with
# what it links, and so fails to link while the layer calls one above.
function(add_layer_link_check layer)
  add_executable(${layer}_links_down ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layer_links_down.cpp)
  target_link_libraries(${layer}_links_down PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
endfunction()
