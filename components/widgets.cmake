# The validated edit field and the editable table, part of ftbcomponents.
target_sources(ftbcomponents PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/number_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tax_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tax_edit_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xgrid_columns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xgrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xgrid_cells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xgrid_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xgrid_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_format.h
  ${CMAKE_CURRENT_LIST_DIR}/focus_settle.h
  ${CMAKE_CURRENT_LIST_DIR}/win1252_validator.h
  ${CMAKE_CURRENT_LIST_DIR}/tax_edit.h
  ${CMAKE_CURRENT_LIST_DIR}/xgrid_columns.h
  ${CMAKE_CURRENT_LIST_DIR}/xgrid.h
  ${CMAKE_CURRENT_LIST_DIR}/xgrid_parts.h
)
