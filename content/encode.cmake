# cmake -DSOURCE=dir -DDEST=dir -DCONTENT_ROOT=url -P encode.cmake
# Text files (.txt) are written in Windows-1251 with @CONTENT_ROOT@ replaced;
# any other file is copied as it is.
# Without a minimum version a script runs with old policies, and CMP0053's
# old behaviour would expand the @CONTENT_ROOT@ being searched for.
cmake_minimum_required(VERSION 3.25)
find_program(ICONV iconv REQUIRED)
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(relative ${files})
    set(input ${SOURCE}/${relative})
    set(output ${DEST}/${relative})
    get_filename_component(folder ${output} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    if(relative MATCHES "\\.txt$")
        file(READ ${input} text)
        string(REPLACE "@CONTENT_ROOT@" "${CONTENT_ROOT}" text "${text}")
        file(WRITE ${output}.utf8 "${text}")
        execute_process(COMMAND ${ICONV} -f UTF-8 -t CP1251 ${output}.utf8
                        OUTPUT_FILE ${output} RESULT_VARIABLE failed)
        file(REMOVE ${output}.utf8)
        if(failed)
            message(FATAL_ERROR "${relative} cannot be written in Windows-1251")
        endif()
    else()
        configure_file(${input} ${output} COPYONLY)
    endif()
endforeach()
