# The folders' libraries and the checks that hold them to the layering of docs/architecture.md.

# vornal_layer_library(FOLDER TARGET): TARGET is FOLDER's library, its links a row of the link graph.
function(vornal_layer_library folder target)
  set_property(GLOBAL APPEND PROPERTY VORNAL_LAYER_LIBRARIES "${folder}=${target}")
endfunction()

# vornal_layer(FOLDER [PUBLIC FOLDER...] [PRIVATE FOLDER...]): the library vornal_FOLDER of FOLDER's sources.
function(vornal_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(vornal_${folder} STATIC ${sources})
  target_include_directories(vornal_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
  list(TRANSFORM arg_PUBLIC PREPEND vornal_)
  list(TRANSFORM arg_PRIVATE PREPEND vornal_)
  target_link_libraries(vornal_${folder} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  vornal_layer_library(${folder} vornal_${folder})
endfunction()

# Called once every target exists. Each folder library is linked whole, with what it links, into a program
# of its own that is built and never run: a call to a function defined nowhere is then an undefined
# reference, even where no program calls it. A call into a folder above or beside may still link, through
# what a library above links privately; vornal_check_symbols catches that. And the direct links of each
# folder library, as folders, go to layer_links.txt ("FOLDER: FOLDER..."), for the layering test.
function(vornal_check_layers)
  get_property(layers GLOBAL PROPERTY VORNAL_LAYER_LIBRARIES)
  set(folder_of)
  foreach(entry IN LISTS layers)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 target)
    set(folder_of_${target} ${folder})
  endforeach()
  set(graph "")
  foreach(entry IN LISTS layers)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 target)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(below)
    foreach(link IN LISTS links)
      if(DEFINED folder_of_${link})
        list(APPEND below ${folder_of_${link}})
      endif()
    endforeach()
    list(JOIN below " " below)
    string(APPEND graph "${folder}: ${below}\n")
    add_executable(vornal_whole_${folder} ${PROJECT_SOURCE_DIR}/tests/layering/whole_library_main.cpp)
    target_link_libraries(vornal_whole_${folder} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layer_links.txt "${graph}")
  vornal_check_symbols()
endfunction()

# The targets made in DIR and in every folder below it, in the list named OUT.
function(vornal_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(below DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS below)
    vornal_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The include check reads the sources; this one reads what was compiled: each object of the folders'
# libraries and programs may refer only to names defined by its own folder's library or by the libraries
# of its row (tests/layering/check_symbols.py). It runs as part of the default build, in every preset,
# once the objects it reads are compiled; a failure stops the build naming the call. The tests' own
# programs are left to the include check, so that a build of a few targets (the fuzz preset) does not
# have to compile them all for it.
function(vornal_check_symbols)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(layers GLOBAL PROPERTY VORNAL_LAYER_LIBRARIES)
  set(libraries)
  foreach(entry IN LISTS layers)
    string(REGEX REPLACE "^[^=]*=" "" target "${entry}")
    list(APPEND libraries ${target})
  endforeach()
  vornal_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(tests ${PROJECT_SOURCE_DIR}/tests)
  set(lines)
  set(objects)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    cmake_path(IS_PREFIX tests "${dir}" NORMALIZE in_tests)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR in_tests OR target MATCHES "^vornal_whole_")
      continue()
    endif()
    if(target IN_LIST libraries)
      set(kind library)
    else()
      set(kind program)
    endif()
    set(each "$<TARGET_OBJECTS:${target}>")
    string(APPEND lines "$<$<BOOL:${each}>:${kind} $<JOIN:${each},\n${kind} >\n>")
    list(APPEND objects "${each}")
  endforeach()
  set(list_file ${PROJECT_BINARY_DIR}/layer_objects.txt)
  file(GENERATE OUTPUT ${list_file} CONTENT "${lines}")
  set(check ${PROJECT_SOURCE_DIR}/tests/layering/check_symbols.py)
  set(stamp ${PROJECT_BINARY_DIR}/layer_symbols.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${check} ${PROJECT_SOURCE_DIR} --objects ${list_file} --nm ${CMAKE_NM}
            --stamp ${stamp}
    DEPENDS ${objects} ${list_file} ${check} ${PROJECT_SOURCE_DIR}/tests/layering/check_includes.py
            ${PROJECT_SOURCE_DIR}/docs/architecture.md
    COMMENT "Checking each folder's calls against the layering of docs/architecture.md"
    VERBATIM)
  add_custom_target(vornal_layer_symbols ALL DEPENDS ${stamp})
endfunction()
