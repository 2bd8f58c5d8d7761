# One feature folder as one static library and one QML module:
#
#   kavorlent_add_feature(<target> URI <uri> SOURCES <C++ files...> [LIBRARIES <libraries...>])
#
# Every .qml file below the folder joins the module (pages live in <part>/qml), a file
# starting with "pragma Singleton" as a singleton, and the line icons of icons/ ship
# beside them. The header folders go on the include path for the type registration.
function(kavorlent_add_feature target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI" "SOURCES;LIBRARIES")
    if(NOT arg_URI)
        message(FATAL_ERROR "kavorlent_add_feature(${target}): URI is missing")
    endif()

    file(GLOB_RECURSE qml_files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.qml)
    list(SORT qml_files)
    foreach(qml_file ${qml_files})
        file(STRINGS ${qml_file} singleton LIMIT_COUNT 1 REGEX "^pragma Singleton")
        if(singleton)
            set_source_files_properties(${qml_file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
        endif()
    endforeach()
    file(GLOB icons RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS icons/*.svg)

    # Built modules sit under one folder, by their URI, so qmllint finds their imports.
    string(REPLACE "." "/" module_path ${arg_URI})
    qt_add_library(${target} STATIC)
    qt_add_qml_module(${target}
        URI ${arg_URI}
        VERSION 1.0
        OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${module_path}
        RESOURCE_PREFIX ${KAVORLENT_QML_PREFIX}
        SOURCES ${arg_SOURCES}
        QML_FILES ${qml_files}
        RESOURCES ${icons}
    )
    kavorlent_include_header_dirs(${target})
    target_link_libraries(${target} PUBLIC ${arg_LIBRARIES})
endfunction()
