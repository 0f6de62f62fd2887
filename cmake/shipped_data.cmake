# The build folder is laid out like an installation, so a program finds its data the same way in both.
set(QUELMAR_DATA_DIR ${PROJECT_BINARY_DIR}/share/quelmar)
set(QUELMAR_LIBRARY_DIR ${PROJECT_BINARY_DIR}/lib/quelmar)

# Everything that the programs need at run time, copied or generated.
add_custom_target(shipped_data ALL)

# quelmar_ship_files(<target> <folder> <file>...) copies files of the current source folder to <folder> of the data.
function(quelmar_ship_files target folder)
    foreach(file IN LISTS ARGN)
        cmake_path(GET file FILENAME name)
        set(copy ${QUELMAR_DATA_DIR}/${folder}/${name})
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${copy}
            DEPENDS ${file})
        list(APPEND copies ${copy})
    endforeach()
    add_custom_target(${target} DEPENDS ${copies})
    add_dependencies(shipped_data ${target})
endfunction()
