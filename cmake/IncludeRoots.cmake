# Each layer's headers are reached through a folder that holds that layer alone, under the paths an
# installed copy has (<Engine/...>, <Velnor/Base/...>): a layer that includes a higher one does not compile.
set(ZANDOR_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

# Makes ${ZANDOR_INCLUDE_ROOTS}/<root>/<path> stand for the source folder <source>.
function(zandor_include_root_link root path source)
  set(link ${ZANDOR_INCLUDE_ROOTS}/${root}/${path})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${source} ${link} SYMBOLIC)
endfunction()

zandor_include_root_link(engine Engine ${PROJECT_SOURCE_DIR}/Engine)
zandor_include_root_link(velnor Velnor/Base ${PROJECT_SOURCE_DIR}/Scripts/Velnor/Base/Runtime)
zandor_include_root_link(velnor Velnor/Runner ${PROJECT_SOURCE_DIR}/Scripts/Velnor/Runner/Runtime)
zandor_include_root_link(game Scripts ${PROJECT_SOURCE_DIR}/Scripts)
zandor_include_root_link(app App ${PROJECT_SOURCE_DIR}/App)
