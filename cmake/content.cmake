# The game's content is compiled with the code: the schema program describes the components, and the content
# compiler checks content/ against it and writes builtin.bundle and bundles/ beside the programs.
#
# Steps that make files for a bundle write them to ${PROJECT_BINARY_DIR}/content/generated/<bundle>/ and, before this
# file is included, append those files to CORVANE_CONTENT_INPUTS, so that the content is compiled after them.
file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)

# The game tables join the bundle textassets.
file(GLOB_RECURSE table_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/tables/*)
set(content_tables ${PROJECT_BINARY_DIR}/content/generated/textassets)
set(table_outputs ${content_tables}/data.bin ${content_tables}/CvJson.js ${content_tables}/ShopCatalogue.json)
add_custom_command(OUTPUT ${table_outputs}
    COMMAND corvane-content tables ${PROJECT_SOURCE_DIR}/content/tables ${content_tables}
    DEPENDS corvane-content ${table_sources}
    COMMENT "Compiling the tables")
list(APPEND CORVANE_CONTENT_INPUTS ${table_outputs})
set(content_schema ${PROJECT_BINARY_DIR}/content/schema.json)
set(content_builtin ${PROJECT_BINARY_DIR}/bin/builtin.bundle)

add_custom_command(OUTPUT ${content_schema}
    COMMAND corvane-schema ${content_schema}
    DEPENDS corvane-schema
    COMMENT "Describing the components")
add_custom_command(OUTPUT ${content_builtin}
    COMMAND corvane-content build --content ${PROJECT_SOURCE_DIR}/content --schema ${content_schema}
        --out ${PROJECT_BINARY_DIR}/bin --generated ${PROJECT_BINARY_DIR}/content/generated
    DEPENDS corvane-content ${content_schema} ${content_sources} ${CORVANE_CONTENT_INPUTS}
    COMMENT "Compiling the content")
add_custom_target(content ALL DEPENDS ${content_builtin})
# The programs that read the bundles or serve them; those defined before this file is included.
foreach(program corvane corvane-drive corvane-server)
    if(TARGET ${program})
        add_dependencies(${program} content)
    endif()
endforeach()
