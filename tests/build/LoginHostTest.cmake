# QUILLMOOR_LOGIN_HOST reaches the code exactly as given, whatever characters a host may
# hold, and a value that is no host stops the configuration with a message naming it.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DTOOLCHAIN=... -DCXX=...
#         -P LoginHostTest.cmake

# configure(NAME HOST RESULT OUTPUT): configures the source tree in WORK_DIR/NAME for HOST,
# given through an initial cache so that no command line reads any of its characters.
function(configure name host result output)
    set(build ${WORK_DIR}/${name})
    file(REMOVE_RECURSE ${build})
    file(MAKE_DIRECTORY ${build})
    file(WRITE ${build}/host.cmake
         "set(QUILLMOOR_LOGIN_HOST [==[${host}]==] CACHE STRING \"\")\n")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
                -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DQUILLMOOR_BUILD_TESTS=OFF
                -C ${build}/host.cmake
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${status} PARENT_SCOPE)
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

# A host with every kind of character a host part may hold, some of which CMake or a
# shell would take for its own.
set(odd_host "user@portal-1.example.com:8080;a=$b&c'(d)*+,!~%41_[::1]")
configure(odd "${odd_host}" status out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring for ${odd_host} failed:\n${out}")
endif()
# The compiler itself says whether it sees the very characters: the expected text is
# given to it as numbers, not as another literal.
string(HEX "${odd_host}" hex)
string(REGEX REPLACE "(..)" "0x\\1, " codes "${hex}")
file(WRITE ${WORK_DIR}/check.cpp "#include \"login/LoginHost.h\"
constexpr wchar_t expected[] = {${codes}0};
constexpr bool same(const wchar_t* a, const wchar_t* b) {
    return *a == *b && (*a == 0 || same(a + 1, b + 1));
}
static_assert(same(QUILLMOOR_LOGIN_HOST, expected), \"the login host differs\");
")
execute_process(
    COMMAND ${CXX} -std=c++17 -fsyntax-only -I${WORK_DIR}/odd/generated ${WORK_DIR}/check.cpp
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generated login host is not ${odd_host}:\n${out}")
endif()

# Values that cannot be a host: each stops the configuration and the message says why.
foreach(bad "portal.example.com#x" "portal.example.com/quillmoor" "portal example.com" "")
    configure(refused "${bad}" status out)
    if(status EQUAL 0)
        message(FATAL_ERROR "configuring for \"${bad}\" succeeded; it should be refused")
    endif()
    if(NOT out MATCHES "QUILLMOOR_LOGIN_HOST")
        message(FATAL_ERROR "refusing \"${bad}\" does not name QUILLMOOR_LOGIN_HOST:\n${out}")
    endif()
    if(EXISTS ${WORK_DIR}/refused/generated/login/LoginHost.h)
        message(FATAL_ERROR "a login host header was written for \"${bad}\"")
    endif()
    message(STATUS "refused \"${bad}\"")
endforeach()
message(STATUS "carried ${odd_host}")
