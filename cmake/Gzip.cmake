# zephlyn_gzip(target input output): `output` is `input` compressed as Debian wants installed
# documents, with the best compression and no name or time stamp inside, so that the same input
# always gives the same bytes; `target` makes it in every build.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(zephlyn_gzip target input output)
    string(REGEX REPLACE "\\.gz$" "" plain ${output})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${input} ${plain}
        COMMAND ${GZIP_PROGRAM} -9nf ${plain}
        DEPENDS ${input}
        COMMENT "Compressing ${output}" VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
