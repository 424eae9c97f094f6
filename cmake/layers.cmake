# Each library exports its own folder and nothing else: a target that links
# dv_toolkit_core may write #include "toolkit/core/fonts.h", and a header of a
# layer it does not link ("game/form1.h") is not found. The folder is reached
# through a link in the build tree, so the source root itself is never an
# include folder.
function(dv_export_folder target folder)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
