# QML type registration includes headers by file name, so every folder holding a
# header of a module is on that module's include path.
function(kavorlent_include_header_dirs target)
    get_target_property(sources ${target} SOURCES)
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(source ${sources})
        if(source MATCHES "\\.h$")
            get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR}/${source} DIRECTORY)
            list(APPEND dirs ${dir})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    target_include_directories(${target} PUBLIC ${dirs})
endfunction()
