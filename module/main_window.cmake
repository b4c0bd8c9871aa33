# The main window with its save dialog, the notes window, the tag inspector, the help viewer and
# the calculator launch.
target_sources(ftbmodule PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_form.h
  ${CMAKE_CURRENT_LIST_DIR}/main_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_box.h
  ${CMAKE_CURRENT_LIST_DIR}/save_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_name.h
  ${CMAKE_CURRENT_LIST_DIR}/save_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_file.h
  ${CMAKE_CURRENT_LIST_DIR}/help_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.h
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calculator.h
  ${CMAKE_CURRENT_LIST_DIR}/calculator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notes_form.h
  ${CMAKE_CURRENT_LIST_DIR}/notes_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tag_inspector.h
  ${CMAKE_CURRENT_LIST_DIR}/tag_inspector.cpp
)
# The main window hosts the interview frame; the help viewer finds its files beside the library.
target_link_libraries(ftbmodule PUBLIC ftbinterview ${CMAKE_DL_LIBS})
if(TARGET ftbhelp)
  add_dependencies(ftbmodule ftbhelp)
endif()
