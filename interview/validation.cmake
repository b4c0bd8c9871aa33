# Screen validation: field and table checks, content tests, bookkeeping and worksheet values.
target_sources(ftbinterview PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/validation.h
  ${CMAKE_CURRENT_LIST_DIR}/validation_tables.h
  ${CMAKE_CURRENT_LIST_DIR}/validation_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/validation_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/validation_worksheets.cpp
)
