# The archives a fresh installation unpacks on its first run, made at build time from assets/:
# one per skin (pictures drawn by the tool), Tips.zip, Extra.zip and DB.zip (the demo database).
add_executable(MakeShippedFiles assets/tools/MakeShippedFiles.cpp assets/tools/GifWriter.cpp
    assets/tools/GifWriter.h assets/tools/DemoData.cpp assets/tools/DemoData.h)
target_include_directories(MakeShippedFiles PRIVATE ${QM_COMMON_INCLUDE})
target_link_libraries(MakeShippedFiles PRIVATE platform_db Qt6::Gui PkgConfig::LIBZIP)
set_target_properties(MakeShippedFiles PROPERTIES AUTOMOC OFF)

set(QM_SKIN_NAMES White Orange Blue Cyan Green Lavendar Metal "Grey (TS)")
set(QM_SKIN_ARCHIVES)
foreach(skin ${QM_SKIN_NAMES})
  list(APPEND QM_SKIN_ARCHIVES "${QM_PROGRAM_DIR}/${skin}.zip")
endforeach()
add_custom_command(OUTPUT ${QM_SKIN_ARCHIVES}
  COMMAND MakeShippedFiles skins "${QM_PROGRAM_DIR}"
  DEPENDS MakeShippedFiles
  COMMENT "Drawing the skin pictures")

file(GLOB QM_TIPS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/tips/*)
add_custom_command(OUTPUT "${QM_PROGRAM_DIR}/Tips.zip"
  COMMAND MakeShippedFiles tips "${CMAKE_SOURCE_DIR}/assets/tips" "${QM_PROGRAM_DIR}/Tips.zip"
  DEPENDS MakeShippedFiles ${QM_TIPS_SOURCES}
  COMMENT "Packing the tips")

file(GLOB QM_EXTRA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/extra/*)
add_custom_command(OUTPUT "${QM_PROGRAM_DIR}/Extra.zip"
  COMMAND MakeShippedFiles pack "${QM_PROGRAM_DIR}/Extra.zip" ${QM_EXTRA_SOURCES}
  DEPENDS MakeShippedFiles ${QM_EXTRA_SOURCES}
  COMMENT "Packing the extras")

set(QM_ARCHIVE_OUTPUTS ${QM_SKIN_ARCHIVES} "${QM_PROGRAM_DIR}/Tips.zip" "${QM_PROGRAM_DIR}/Extra.zip")
if(TARGET template_db)
  add_custom_command(OUTPUT "${QM_PROGRAM_DIR}/DB.zip"
    COMMAND MakeShippedFiles demodb "${QM_PROGRAM_DIR}/Orig db.resources" "${QM_PROGRAM_DIR}/DB.zip"
    DEPENDS MakeShippedFiles template_db "${QM_PROGRAM_DIR}/Orig db.resources"
    COMMENT "Making the demo database")
  list(APPEND QM_ARCHIVE_OUTPUTS "${QM_PROGRAM_DIR}/DB.zip")
endif()
add_custom_target(shipped_archives ALL DEPENDS ${QM_ARCHIVE_OUTPUTS})
