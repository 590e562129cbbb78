# sundrift_vst3_bundle(<name> SOURCES <files>... DEPS <targets>... [INSTALL])
#   A VST 3 bundle for Linux x86-64: the loadable library <name>.so placed at
#   ${CMAKE_BINARY_DIR}/<name>.vst3/Contents/x86_64-linux/<name>.so. Only the
#   names in SUNDRIFT_VST3_EXPORTS are visible to the host; everything else,
#   the C++ runtime included, stays inside the library. One of SOURCES must
#   define plexaInitializeModule() and plexaReleaseModule(). With INSTALL the
#   bundle is copied to SUNDRIFT_VST3_DIR on install.

set(SUNDRIFT_VST3_DIR "$ENV{HOME}/.vst3" CACHE PATH "Where install puts the VST 3 bundles")

# The module entry points are all a host sees. The binding's other C
# functions stay inside: the core entry points are reached through the
# interface tables, and nothing in a bundle calls the host-structure
# accessors or the memory-stream functions by name, so the linker leaves
# those out. Exported, a generic name such as stream_read could bind another
# library's references to ours in a host that loads modules with RTLD_GLOBAL.
set(SUNDRIFT_VST3_EXPORTS
  ModuleEntry ModuleExit bundleEntry bundleExit GetPluginFactory
  plexaModuleEntry plexaModuleExit plexaGetPluginFactory)

function(sundrift_vst3_bundle name)
  cmake_parse_arguments(ARG "INSTALL" "" "SOURCES;DEPS" ${ARGN})
  set(bundle_dir "${CMAKE_BINARY_DIR}/${name}.vst3")
  set(version_script "${CMAKE_CURRENT_BINARY_DIR}/${name}.version")
  list(JOIN SUNDRIFT_VST3_EXPORTS ";\n    " export_lines)
  file(GENERATE OUTPUT "${version_script}" CONTENT "{\n  global:\n    ${export_lines};\n  local:\n    *;\n};\n")

  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME "${name}"
    LIBRARY_OUTPUT_DIRECTORY "${bundle_dir}/Contents/x86_64-linux"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${version_script}")

  # The entry points live in a static library: pull their object in; the
  # interface tables it reaches bring the rest.
  set(pull)
  foreach(symbol IN LISTS SUNDRIFT_VST3_EXPORTS)
    list(APPEND pull "-Wl,--undefined=${symbol}")
  endforeach()
  # Calls between the library's own functions must not be bound to a
  # same-named symbol of the host.
  target_link_options(${name} PRIVATE ${pull} "-Wl,--version-script=${version_script}"
    -Wl,-Bsymbolic)

  # Under a sanitizer the runtime comes from the host process, and it needs
  # the shared C++ runtime to intercept allocation; otherwise the C++ runtime
  # is linked in so the bundle runs beside any host's. Clang leaves the
  # sanitizer runtime's symbols undefined in a shared library, so only a
  # build without sanitizers can insist that every symbol is resolved.
  string(REGEX MATCHALL "-fsanitize=[^ ]+" sanitizers "${CMAKE_CXX_FLAGS}")
  if(sanitizers)
    target_link_options(${name} PRIVATE ${sanitizers})
  else()
    target_link_options(${name} PRIVATE -Wl,--no-undefined -static-libstdc++ -static-libgcc)
    # The linked-in runtime's emergency pool goes when the bundle unloads.
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/plexa/bundle/static_runtime_pool.cpp")
  endif()

  if(ARG_INSTALL)
    install(DIRECTORY "${bundle_dir}" DESTINATION "${SUNDRIFT_VST3_DIR}" USE_SOURCE_PERMISSIONS)
  endif()
endfunction()
