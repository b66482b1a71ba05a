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

# Called once every target exists. Each folder library is linked whole, with nothing but what it links, into
# a program of its own that is built and never run: a call through a local declaration into a folder above
# or beside is then an undefined reference, even where no program calls the function. And the direct links
# of each folder library, as folders, go to layer_links.txt ("FOLDER: FOLDER..."), for the layering test.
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
endfunction()
