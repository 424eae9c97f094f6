# Every translation unit of the game includes Qt Widgets' headers, which cost
# more to parse than our own code does to compile. The lowest layer on Qt,
# dv_toolkit_core, parses them once into a precompiled header that the game's
# other targets reuse (dv_use_qt_pch); dv_qt_test_pch does the same for the
# tests, which are built unoptimised. A reusing target must be built with the
# same flags and define every macro the host defines (gcc refuses the header
# otherwise); Qt modules a target adds on top (D-Bus, Qt Test) only add macros
# these headers do not read. Qt Test's own headers stay out: Qt Test defines
# the test's folders as macros, which differ from target to target.
# -Winvalid-pch makes a refusal a warning.

add_compile_options(-Winvalid-pch)

set(dv_qt_headers
    <QAccessible> <QApplication> <QColor> <QCoreApplication> <QEvent> <QImage>
    <QKeyEvent> <QMessageBox> <QMouseEvent> <QPainter> <QPixmap> <QPointer> <QPushButton> <QRadioButton> <QRect>
    <QScreen> <QString> <QStringList> <QTimer> <QWidget> <QWindow>
    <algorithm> <array> <functional> <memory> <optional> <string> <string_view> <vector>)

# Our code includes what moc makes of it where it is used (#include "x.moc"),
# so the unit that AUTOMOC compiles beside it is empty: it is spared the
# precompiled headers, which take longer to load than it takes to compile.
function(dv_spare_moc_unit target)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# dv_host_qt_pch(target): the target makes the game's precompiled Qt headers.
function(dv_host_qt_pch target)
    target_precompile_headers(${target} PRIVATE ${dv_qt_headers})
    dv_spare_moc_unit(${target})
endfunction()

if(BUILD_TESTING)
    add_library(dv_qt_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/test_pch_host.cpp)
    target_link_libraries(dv_qt_test_pch PRIVATE Qt6::Widgets)
    target_precompile_headers(dv_qt_test_pch PRIVATE ${dv_qt_headers})
    set_target_properties(dv_qt_test_pch PROPERTIES DV_TEST ON AUTOMOC OFF)
endif()

# dv_reuse_qt_pch(host target...): the targets reuse the host's precompiled headers.
function(dv_reuse_qt_pch host)
    set_target_properties(${ARGN} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${host})
    foreach(target IN LISTS ARGN)
        dv_spare_moc_unit(${target})
    endforeach()
endfunction()

# dv_use_qt_pch(target...): the game's targets reuse its precompiled Qt headers.
function(dv_use_qt_pch)
    dv_reuse_qt_pch(dv_toolkit_core ${ARGN})
endfunction()

# dv_test_target(target...): tests on Qt and their tools, built unoptimised,
# reuse the tests' precompiled Qt headers.
function(dv_test_target)
    set_target_properties(${ARGN} PROPERTIES DV_TEST ON)
    dv_reuse_qt_pch(dv_qt_test_pch ${ARGN})
endfunction()
