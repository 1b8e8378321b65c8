# The game links the whole of model/, the data builder only the model_records list: a model/ header
# whose .cpp is not listed, included by the builder or by a listed file, builds into the game and
# breaks only the builder's link.

# check_model_records(<readers> <problem> <source dir> <listed .cpp files>...) sets <readers> to the
# files whose includes the builder's link depends on (the builder's own, the listed files and their
# headers) and <problem> to what is wrong with them: empty, or which one includes the header of an
# unlisted model/ file.
function(check_model_records readers_out problem_out source_dir)
  set(listed ${ARGN})
  file(GLOB readers ${source_dir}/tools/mkdata/*.cpp ${source_dir}/tools/mkdata/*.h)
  foreach(source ${listed})
    string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
    list(APPEND readers ${source})
    if(EXISTS ${header})
      list(APPEND readers ${header})
    endif()
  endforeach()
  set(problem "")
  foreach(reader ${readers})
    file(STRINGS ${reader} includes REGEX "^#include \"model/[a-z0-9_]+\\.h\"")
    foreach(include ${includes})
      string(REGEX REPLACE "^#include \"model/([a-z0-9_]+)\\.h\".*" "${source_dir}/model/\\1.cpp" needed "${include}")
      if(problem STREQUAL "" AND EXISTS ${needed} AND NOT needed IN_LIST listed)
        file(RELATIVE_PATH reader_name ${source_dir} ${reader})
        file(RELATIVE_PATH needed_name ${source_dir} ${needed})
        string(CONCAT problem "${reader_name} includes the header of ${needed_name}, which the data builder "
                              "does not link: add it to MODEL_RECORD_SOURCES in CMakeLists.txt")
      endif()
    endforeach()
  endforeach()
  set(${readers_out} ${readers} PARENT_SCOPE)
  set(${problem_out} "${problem}" PARENT_SCOPE)
endfunction()
