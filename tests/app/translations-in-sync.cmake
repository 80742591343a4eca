# Fails when a translation file is not what lupdate makes of the current sources: a text added,
# changed or removed in src/ without the .ts file following it. lupdate runs on a copy, with the
# options the update_translations target uses.
#   cmake -DLUPDATE=<lupdate> -DSOURCES=<src folder> -DTS_FILE=<.ts file> -DWORK_DIR=<folder>
#         [-DPLURALS_ONLY=ON] -P translations-in-sync.cmake
# PLURALS_ONLY checks the source language's file, which holds only the texts with plural forms.
get_filename_component(name "${TS_FILE}" NAME)
set(updated "${WORK_DIR}/${name}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY_FILE "${TS_FILE}" "${updated}")
set(options -silent -no-obsolete -locations none)
if(PLURALS_ONLY)
    list(APPEND options -pluralonly)
endif()
execute_process(COMMAND "${LUPDATE}" ${options} "${SOURCES}" -ts "${updated}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${SOURCES}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${TS_FILE}" "${updated}"
                RESULT_VARIABLE differs)
if(differs)
    execute_process(COMMAND diff -u "${TS_FILE}" "${updated}")
    message(FATAL_ERROR "${name} does not match the texts in ${SOURCES} (the differences are "
            "above): run `cmake --build <build folder> --target update_translations` and "
            "translate every message marked unfinished.")
endif()
