# Compiler warnings, set on each target of this tree rather than on every compile of the directory,
# so that nothing brought in from outside inherits them. SCRIVLET_WERROR turns them into errors (the
# CI build does).
option(SCRIVLET_WERROR "Treat compiler warnings as errors" OFF)

set(SCRIVLET_WARNING_FLAGS -Wall -Wextra -Wshadow)
if(SCRIVLET_WERROR)
    list(APPEND SCRIVLET_WARNING_FLAGS -Werror)
    # GCC 12 sees overlapping copies in std::string's insert at the front ("x" + text) where there
    # are none; such a warning is still shown, but does not stop the build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        list(APPEND SCRIVLET_WARNING_FLAGS -Wno-error=restrict)
    endif()
endif()

# Gives every target that compiles code in 'directory' and the folders below it the warning flags.
function(scrivlet_warnings_below directory)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_compile_options(${target} PRIVATE ${SCRIVLET_WARNING_FLAGS})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        scrivlet_warnings_below("${subdirectory}")
    endforeach()
endfunction()
