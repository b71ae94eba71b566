# The web build's view of the header-only dependencies. Emscripten's sysroot must not see
# /usr/include as a whole (the host's C library would shadow its own), so the few Debian headers
# the game uses are linked into one folder of the build tree and offered under the same target
# names the native build gets from find_package.
set(SQUAD_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${SQUAD_WEB_INCLUDE})
foreach(header glm nlohmann)
  if(NOT EXISTS ${SQUAD_WEB_INCLUDE}/${header})
    file(CREATE_LINK /usr/include/${header} ${SQUAD_WEB_INCLUDE}/${header} SYMBOLIC)
  endif()
endforeach()
foreach(header stb_truetype.h stb_image_write.h)
  if(NOT EXISTS ${SQUAD_WEB_INCLUDE}/${header})
    file(CREATE_LINK /usr/include/stb/${header} ${SQUAD_WEB_INCLUDE}/${header} SYMBOLIC)
  endif()
endforeach()

foreach(target glm::glm nlohmann_json::nlohmann_json PkgConfig::STB)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SQUAD_WEB_INCLUDE})
endforeach()

# Debian's libstb is a host library; the web build compiles the parts its build tools need.
file(WRITE ${CMAKE_BINARY_DIR}/generated/StbTrueType.c
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
enable_language(C)
add_library(squad_web_stb STATIC ${CMAKE_BINARY_DIR}/generated/StbTrueType.c)
target_include_directories(squad_web_stb PRIVATE ${SQUAD_WEB_INCLUDE})
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_LINK_LIBRARIES squad_web_stb)

# A build-time tool compiled to wasm and run under node, reading and writing the host's files
# (compiled at once: node's fetch cannot read a file path). Its command is ${target}_COMMAND.
function(squad_node_tool target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  set(${target}_COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}> PARENT_SCOPE)
endfunction()
