# The configure's check of the model/ files the data builder links, on small source trees written
# under WORK: cmake -DWORK=<folder> -P model_records_check.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/model_records.cmake)

set(failures "")
set(case_number 0)
# check_case(<what> <listed names> <the file named unlisted, or "none"> <file[>included header]>...):
# writes each file, including the header after its ">", and checks what the check finds.
function(check_case what listed expected)
  math(EXPR number "${case_number} + 1")
  set(case_number ${number} PARENT_SCOPE)
  set(root ${WORK}/${number})
  file(REMOVE_RECURSE ${root})
  foreach(file_entry ${ARGN})
    string(REPLACE ">" ";" parts ${file_entry})
    list(GET parts 0 path)
    list(LENGTH parts count)
    if(count GREATER 1)
      list(GET parts 1 header)
      file(APPEND ${root}/${path} "#include \"${header}\"  // what it needs\n")
    else()
      file(APPEND ${root}/${path} "")
    endif()
  endforeach()
  set(listed_sources "")
  foreach(name ${listed})
    list(APPEND listed_sources ${root}/model/${name}.cpp)
  endforeach()
  check_model_records(readers problem ${root} ${listed_sources})
  if(expected STREQUAL "none")
    if(NOT problem STREQUAL "")
      set(failures "${failures}\n${what}: refused (${problem})" PARENT_SCOPE)
    endif()
  elseif(NOT problem MATCHES "header of ${expected},")
    set(failures "${failures}\n${what}: expected ${expected} named, found \"${problem}\"" PARENT_SCOPE)
  endif()
endfunction()

set(records model/records.cpp model/records.h)
check_case("the builder reads a listed file" records none
           ${records} tools/mkdata/main.cpp>model/records.h)
check_case("the builder reads a header without a .cpp" records none
           ${records} model/layout.h tools/mkdata/main.cpp>model/layout.h)
check_case("a game file reads an unlisted one" records none
           ${records} model/rules.cpp>model/log.h model/log.cpp model/log.h)
check_case("the builder reads an unlisted file" records model/log.cpp
           ${records} model/log.cpp model/log.h tools/mkdata/main.cpp>model/log.h)
check_case("a header of the builder reads an unlisted file" records model/log.cpp
           ${records} model/log.cpp model/log.h tools/mkdata/pictures.h>model/log.h)
check_case("a listed file reads an unlisted one" records model/log.cpp
           model/records.cpp>model/log.h model/records.h model/log.cpp model/log.h)
check_case("a listed header reads an unlisted one" records model/log.cpp
           model/records.cpp model/records.h>model/log.h model/log.cpp model/log.h)

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "the model records check went wrong:${failures}")
endif()
